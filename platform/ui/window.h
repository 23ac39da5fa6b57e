#pragma once

#include "geometry.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>

namespace ui {

enum class ShowMode { Modeless, Modal };

// A window of the program. Its constructor lays out the controls with their design
// values; Form_Load is its load step, Form_Unload its unload step. Windows are made,
// loaded and discarded only by the registry, and reached by name.
class Window : public QWidget
{
    Q_OBJECT

public:
    explicit Window(const QString &name, QWidget *parent = nullptr);
    ~Window() override;

    QString name() const { return objectName(); }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The window's geometry in twips, the unrounded values kept.
    double left() const { return ui::geometry(this).left; }
    double top() const { return ui::geometry(this).top; }
    double width() const { return ui::geometry(this).width; }
    double height() const { return ui::geometry(this).height; }
    void move(double left, double top, double width, double height)
    {
        place(this, left, top, width, height);
    }
    // Moves the window, its size kept as it was given.
    void move(double left, double top) { moveTo(this, left, top); }
    // The client area the window was designed for; its width and height read back are
    // still the outer ones, frame included.
    void setClientSize(double width, double height) { ui::setClientSize(this, width, height); }
    // The window's inside in twips, without the frame.
    double clientWidth() const { return ui::clientWidth(this); }
    double clientHeight() const { return ui::clientHeight(this); }
    void setLeft(double v) { ui::setLeft(this, v); }
    void setTop(double v) { ui::setTop(this, v); }
    void setWidth(double v) { ui::setWidth(this, v); }
    void setHeight(double v) { ui::setHeight(this, v); }

    // Opacity from 0 (clear) to 255 (opaque), read back as it was set. A desktop that
    // cannot show it leaves the window opaque.
    int alpha() const { return m_alpha; }
    void setAlpha(int alpha);

    // A control by its name, or null; the window's own controls are members.
    QWidget *control(const QString &name) const;

    bool isStandIn() const { return m_standIn; }

protected:
    // The order Tab goes through the window's controls, as its design gives it. The first
    // control that can take the focus takes the window's first focus when it is shown; Tab
    // from the last goes on to the controls left out, in the order they were made, then
    // comes round to the first again.
    void setTabOrder(std::initializer_list<QWidget *> controls);
    using QWidget::setTabOrder;

    virtual void Form_Load() { }
    virtual void Form_Unload() { }
    virtual void Form_Resize() { }

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class Registry;
    bool m_standIn = false;
    bool m_unloading = false;
    int m_alpha = 255;
    QString m_caption;
};

// Every window of the program exists once and is reached through here by its name.
class Registry
{
public:
    using Factory = std::function<Window *()>;

    // The nineteen windows of the program.
    static const QStringList &names();

    static void registerWindow(const QString &name, Factory factory);
    // A window class under its own Name.
    template<typename T>
    static void registerWindow()
    {
        registerWindow(QString::fromLatin1(T::Name), [] { return new T; });
    }
    static bool isBuilt(const QString &name);

    static bool isLoaded(const QString &name);
    static Window *loaded(const QString &name); // null when not loaded

    // The window, loaded hidden (its load step run) when it was not loaded. A window
    // that is not built yet is an empty stand-in whose controls read as empty.
    static Window &get(const QString &name);

    // Loads when needed and shows, modeless or modal, with an owner or without one.
    // A modal show returns when the window is hidden or unloaded. A modeless window shown
    // by the load step of its owner's own showing comes on screen right after the owner.
    static void show(
        const QString &name, ShowMode mode = ShowMode::Modeless, QWidget *owner = nullptr);

    // Runs the unload step and discards the window with its controls; the next access
    // starts again from the design values. A window that is not loaded is left alone.
    static void unload(const QString &name);
    static void unloadAll();
    // Saves the grid edits still typed in every loaded window, as an unload would, for an
    // end that discards the windows without their unload steps.
    static void saveAllEdits();

    // Text of a control of any window by names (loads the window when it is built):
    // the hand-over between windows that do not know each other's classes.
    static QString controlText(const QString &window, const QString &control);
    static void setControlText(const QString &window, const QString &control, const QString &text);

    // Forgets every factory (tests).
    static void reset();
};

template<typename T>
T &form()
{
    return static_cast<T &>(Registry::get(QString::fromLatin1(T::Name)));
}

// Keeps a window without an owner (a modal one) above the window it is opened from: the
// active window, else the main window. The two stay apart otherwise: discarding one
// leaves the other.
void keepAboveOpener(QWidget &window);

// The text of any kind of control; empty for a missing one.
QString textOf(const QWidget *control);
void setTextOf(QWidget *control, const QString &text);

} // namespace ui
