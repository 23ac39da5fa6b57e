/*
 * Small widget helpers built mostly on event filters. Each filter is parented to the object it
 * watches, so it is destroyed with it. Highlighter, EventAction and most keys through DigitsOnly
 * return false, so the widget still handles the event itself. OpenFile goes through a replaceable
 * opener that tests can set. writeTextFile converts each line with toCodePage1252 and writes it
 * through a QSaveFile. The translation and font substitutions change the whole application.
 */
#include "procedures.h"

#include "activecontrol.h"
#include "controls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSaveFile>
#include <QTranslator>
#include <QUrl>

namespace ui {

namespace {

// Empty unless setFileOpener has set it; while empty, OpenFile hands the path to the desktop.
std::function<void(const QString &)> &opener()
{
    static std::function<void(const QString &)> f;
    return f;
}

QLineEdit *lineEditOf(QWidget *field)
{
    if (auto *e = qobject_cast<QLineEdit *>(field))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(field))
        return c->lineEdit();
    return nullptr;
}

// It reacts to active-control events only. The field it paints is its parent, which is also what
// deletes it.
class Highlighter : public QObject
{
public:
    Highlighter(QWidget *field, bool emptyOnLeave, QColor rest)
        : QObject(field)
        , m_empty(emptyOnLeave)
        , m_rest(rest)
    { }

    // The colours follow the window's active control, not every focus the toolkit moves:
    // a window given back its activation, or a popup closed, neither selects the text again
    // nor empties a search box.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != ActiveControlEvent::eventType())
            return false;
        auto *field = qobject_cast<QWidget *>(parent());
        // Entering selects the text after painting it orange. Leaving restores the rest colour and
        // then, for a search box, empties the text.
        if (static_cast<ActiveControlEvent *>(event)->entered()) {
            setBackColor(field, colors::FocusOrange);
            seltxt(field);
        } else {
            setBackColor(field, m_rest);
            if (m_empty)
                setTextOf(field, QString());
        }
        // Never consumes the event, so the field sees the active-control change too.
        return false;
    }

private:
    static void setTextOf(QWidget *field, const QString &text)
    {
        if (auto *e = qobject_cast<QLineEdit *>(field))
            e->setText(text);
        else if (auto *c = qobject_cast<QComboBox *>(field))
            c->setEditText(text);
        else if (auto *p = qobject_cast<QPlainTextEdit *>(field))
            p->setPlainText(text);
    }

    bool m_empty;
    QColor m_rest;
};

class DigitsOnly : public QObject
{
public:
    using QObject::QObject;
    // Returning true swallows the key. Example: "7" passes, "a" and "-" are swallowed, and
    // Backspace, arrows, Tab ("\t", below 32) and Enter pass.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace)
            return false;
        const QString t = key->text();
        // Keys that type nothing (arrows, Tab) are not key presses of the field.
        if (t.isEmpty() || t.at(0).unicode() < 32)
            return false;
        // A key that types several characters at once is swallowed even if they are all digits.
        return !(t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'));
    }
};

class EventAction : public QObject
{
public:
    EventAction(QObject *parent, QEvent::Type type, std::function<void()> action)
        : QObject(parent)
        , m_type(type)
        , m_action(std::move(action))
    { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_action();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

} // namespace

void RunOnEvent(QObject *watched, QEvent::Type type, std::function<void()> action)
{
    // Each call adds one more filter, so two calls for the same type run both actions, in reverse
    // order of installation.
    watched->installEventFilter(new EventAction(watched, type, std::move(action)));
}

void OpenFile(const QString &path)
{
    // A test opener replaces the desktop completely; the path never reaches QDesktopServices.
    if (opener()) {
        opener()(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setFileOpener(std::function<void(const QString &)> f)
{
    opener() = std::move(f);
}

void seltxt(QWidget *field)
{
    if (auto *c = qobject_cast<QComboBox *>(field); c && c->lineEdit()) {
        // Selected from its end back to its start, so that a long name shows its start.
        const int length = static_cast<int>(c->lineEdit()->text().size());
        // Example: "Rossi Mario" (11 characters) gives setSelection(11, -11), leaving the cursor
        // at 0.
        c->lineEdit()->setSelection(length, -length);
    } else if (QLineEdit *e = lineEditOf(field)) {
        // A masked box's text counts its prompts: its whole mask is selected, empty or not.
        const QString shown = e->inputMask().isEmpty() ? e->text() : e->displayText();
        e->setSelection(0, static_cast<int>(shown.size()));
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(field)) {
        p->selectAll();
    }
    // The focus moves only when the field lacks it; the selection is already set either way.
    if (!field->hasFocus())
        field->setFocus(Qt::OtherFocusReason);
}

void HighlightOnFocus(QWidget *field, bool emptyOnLeave, QColor rest)
{
    trackActiveControl(field);
    auto *h = new Highlighter(field, emptyOnLeave, rest);
    field->installEventFilter(h);
}

void DigitsOnlyFilter(QWidget *field)
{
    auto *filter = new DigitsOnly(field);
    field->installEventFilter(filter);
    // An editable combo's key presses reach its line edit, not the combo, so the same filter
    // watches both.
    if (auto *c = qobject_cast<QComboBox *>(field); c && c->lineEdit())
        c->lineEdit()->installEventFilter(filter);
}

QByteArray toCodePage1252(const QString &text)
{
    // The 0x80-0x9F block of the code page; everything else below 0x100 is Latin-1.
    static const ushort high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D,
        0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] == u && u != 0)
                mapped = static_cast<char>(0x80 + i);
        out += mapped;
    }
    return out;
}

bool writeTextFile(const QString &path, const QStringList &lines)
{
    // The lines are written to a temporary file that replaces the earlier copy only on commit, so
    // a failure leaves the earlier file untouched. Any failed write also makes commit return
    // false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        file.write(toCodePage1252(line) + "\r\n");
    return file.commit();
}

bool installItalianTranslation()
{
    static QPointer<QTranslator> installed;
    // A second call loads nothing. The QPointer becomes null if the translator is deleted, and a
    // later call then loads it again.
    if (installed)
        return true;
    // The translator is owned by the application; on failure it is deleted here instead.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

} // namespace ui
