// Labels, shapes, lines and images lie under every windowed control of their container,
// in every window of the program, whatever order they were made in: wherever a windowed
// control shows, a click finds that control (or a part of it, or another windowed control
// over it), never a label or a picture reaching over it. Labels stay over the pictures and
// shapes they were put on.
#include "testsupport.h"
#include "uisupport.h"

#include <allwindows.h>
#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/workarea.h>
#include <servicing_schedule/form7.h>
#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/menu.h>

#include <QApplication>
#include <QtTest>

using app_shell::frmMain;
using servicing_schedule::Form7;

namespace {

// The kinds the original platform draws without a window of their own: the images are
// the `ImageN` of every window and the menu's indicator; the menu panel `PicMenu` is the
// one picture box with a window.
bool isWindowless(const QWidget *w)
{
    if (qobject_cast<const ui::Label *>(w) || qobject_cast<const ui::Shape *>(w))
        return true;
    if (qobject_cast<const ui::PictureBox *>(w))
        return w->objectName().startsWith(QLatin1String("Image"))
            || w->objectName() == QLatin1String("Img_Indicatore");
    const auto *rule = qobject_cast<const QFrame *>(w);
    return rule && !qobject_cast<const QLabel *>(w)
        && (rule->frameShape() == QFrame::HLine || rule->frameShape() == QFrame::VLine);
}

bool isWindowedControl(const QWidget *w)
{
    if (w->isWindow() || w->objectName().isEmpty() || isWindowless(w))
        return false;
    return qobject_cast<const ui::TextBox *>(w) || qobject_cast<const ui::MultiLineTextBox *>(w)
        || qobject_cast<const ui::ComboBox *>(w) || qobject_cast<const ui::DataCombo *>(w)
        || qobject_cast<const ui::DatePicker *>(w) || qobject_cast<const ui::DataGrid *>(w)
        || qobject_cast<const ui::CommandButton *>(w) || qobject_cast<const ui::Frame *>(w)
        || qobject_cast<const ui::ListBox *>(w) || qobject_cast<const ui::CheckBox *>(w)
        || qobject_cast<const ui::ProgressBar *>(w) || qobject_cast<const ui::PictureBox *>(w)
        || qobject_cast<const ui::MenuBar *>(w);
}

// The window's own controls: those of an owned window belong to it.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> all;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->window() == window)
            all << w;
    return all;
}

QString named(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    for (const QWidget *c = w; c; c = c->parentWidget())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")))
            return c == w ? c->objectName()
                          : c->objectName() + QStringLiteral(" (") + w->metaObject()->className()
                    + QLatin1Char(')');
    return QString::fromLatin1(w->metaObject()->className());
}

// The spots a user may click on a control: its centre and just inside each corner, in the
// window's coordinates, where the window and every container on the way show them.
QList<QPair<QString, QPoint>> spotsOn(QWidget *control, QWidget *window)
{
    const QRect r = control->rect();
    const int dx = std::min(2, r.width() / 2);
    const int dy = std::min(2, r.height() / 2);
    const QList<QPair<QString, QPoint>> spots = {{QStringLiteral("centre"), r.center()},
        {QStringLiteral("top left"), r.topLeft() + QPoint(dx, dy)},
        {QStringLiteral("top right"), r.topRight() + QPoint(-dx, dy)},
        {QStringLiteral("bottom left"), r.bottomLeft() + QPoint(dx, -dy)},
        {QStringLiteral("bottom right"), r.bottomRight() + QPoint(-dx, -dy)}};
    QList<QPair<QString, QPoint>> shown;
    for (const auto &[where, at] : spots) {
        bool inside = true;
        for (QWidget *c = control->parentWidget(); c && inside; c = c->parentWidget()) {
            inside = c->rect().contains(control->mapTo(c, at));
            if (c == window)
                break;
        }
        if (inside)
            shown.append({where, control->mapTo(window, at)});
    }
    return shown;
}

// What a click at a spot of a windowed control finds is the control, a part of it or of a
// control inside it, or another windowed control lying over it with what that one holds;
// never a windowless control of a container the control lies in.
bool foundOver(const QWidget *found, const QWidget *control)
{
    if (!found)
        return false;
    const QWidget *holder = found;
    while (holder && !holder->isWindow() && !isWindowedControl(holder))
        holder = holder->parentWidget();
    if (!holder || holder->isWindow())
        return false;
    return holder == control || control->isAncestorOf(holder) || !holder->isAncestorOf(control);
}

} // namespace

class TestStacking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void windowedControlsLieOverWindowless_data();
    void windowedControlsLieOverWindowless();
    void labelsStayOverTheirPictures_data();
    void labelsStayOverTheirPictures();
    void windowedKeepTheirOrder_data();
    void windowedKeepTheirOrder();

private:
    // The window loaded and shown as the program shows it, at 1024 x 768.
    QWidget *showWindow(const QString &name);

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    std::unique_ptr<ui::ScriptedPromptScope> m_prompt;
};

void TestStacking::initTestCase()
{
    m_folder = std::make_unique<testsupport::ProgramFolder>();
    m_prompt = std::make_unique<ui::ScriptedPromptScope>();
    ado::clock::set(QDateTime(QDate(2016, 3, 5), QTime(9, 0)));
    ui::screen::setSize(15360, 11520);
    app_shell::setProgramEnd([] {});
    registerAllWindows();
    QVERIFY(app_shell::Main());
    frmMain &main = ui::form<frmMain>();
    QTRY_VERIFY(main.isVisible());
    // The one-shot timer after start-up has acted: it unloads the schedule window once.
    QTRY_COMPARE_WITH_TIMEOUT(main.Txt_Form7->text(), QStringLiteral("1"), 10000);
}

void TestStacking::cleanupTestCase()
{
    ui::Registry::reset();
    uisupport::flushDeletes();
    app_shell::setProgramEnd(nullptr);
    m_prompt.reset();
    m_folder.reset();
    ui::screen::reset();
    ado::clock::reset();
}

void TestStacking::cleanup()
{
    app_shell::UnloadChildWindows();
    for (const char *other : {"Form1", "Form8"})
        ui::Registry::unload(QString::fromLatin1(other));
    uisupport::flushDeletes();
}

QWidget *TestStacking::showWindow(const QString &name)
{
    if (name == QLatin1String("frmMain"))
        return &ui::form<frmMain>();
    if (name == QLatin1String("frmAbout"))
        app_shell::ShowInWorkArea(name, false);
    else if (app_shell::childWindows().contains(name) && name != QLatin1String("Form8")
        && name != QLatin1String("Form20"))
        app_shell::ShowInWorkArea(name);
    else
        // The modal dialogs and the tool without an owner, shown modeless here so that the
        // test goes on while they stand on screen; they place themselves.
        ui::Registry::show(name);
    QWidget *w = ui::Registry::loaded(name);
    return w && w->isVisible() ? w : nullptr;
}

void TestStacking::windowedControlsLieOverWindowless_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("panel"); // hidden controls shown for the case
    for (const QString &name : ui::Registry::names())
        QTest::newRow(qPrintable(name)) << name << QStringList();
    const struct
    {
        const char *window;
        QStringList panel;
    } panels[] = {{"Form7", {"Frame1", "DataGrid2"}}, {"Form7", {"Frame2"}}, {"Form7", {"Frame3"}},
        {"Form3", {"Frame4"}}, {"Form3", {"Frame5"}}, {"Form14", {"Frame11"}}};
    for (const auto &p : panels)
        QTest::addRow("%s %s", p.window, qPrintable(p.panel.constFirst()))
            << QString::fromLatin1(p.window) << p.panel;
}

void TestStacking::windowedControlsLieOverWindowless()
{
    QFETCH(QString, window);
    QFETCH(QStringList, panel);
    QWidget *w = showWindow(window);
    QVERIFY2(w, "the window is not shown");
    auto *form = static_cast<ui::Window *>(w);
    for (const QString &name : panel) {
        QWidget *control = form->control(name);
        QVERIFY2(control, qPrintable(name));
        control->show();
    }

    QStringList covered;
    for (QWidget *control : controlsOf(w)) {
        if (!isWindowedControl(control) || !control->isVisibleTo(w))
            continue;
        for (const auto &[where, at] : spotsOn(control, w)) {
            QWidget *found = w->childAt(at);
            if (!foundOver(found, control))
                covered << control->objectName() + QLatin1Char(' ') + where + QStringLiteral(": ")
                        + named(found);
        }
    }
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral("; "))));
}

void TestStacking::labelsStayOverTheirPictures_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("shown"); // hidden controls shown for the case
    QTest::addColumn<QStringList>("labels"); // empty: every visible label of the window
    QTest::newRow("frmMain") << "frmMain" << QStringList() << QStringList();
    QTest::newRow("Form7 progress") << "Form7" << QStringList({"Shape1", "Lbl_ProgressBar"})
                                    << QStringList({"Lbl_ProgressBar"});
}

void TestStacking::labelsStayOverTheirPictures()
{
    QFETCH(QString, window);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, labels);
    QWidget *w = showWindow(window);
    QVERIFY2(w, "the window is not shown");
    auto *form = static_cast<ui::Window *>(w);
    for (const QString &name : shown)
        form->control(name)->show();
    // Raised by the program, a label stays over its picture all the same.
    if (!labels.isEmpty())
        form->control(labels.constFirst())->raise();

    QList<QWidget *> checked;
    if (labels.isEmpty()) {
        for (QWidget *c : controlsOf(w))
            if (qobject_cast<ui::Label *>(c) && c->isVisibleTo(w))
                checked << c;
    } else {
        for (const QString &name : labels)
            checked << form->control(name);
    }
    QVERIFY(!checked.isEmpty());
    QStringList hidden;
    for (QWidget *label : checked) {
        QWidget *found = w->childAt(label->mapTo(w, label->rect().center()));
        if (found != label)
            hidden << label->objectName() + QStringLiteral(": ") + named(found);
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
}

void TestStacking::windowedKeepTheirOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("under"); // a control lying under another one
    QTest::addColumn<QString>("over"); // the control found at its centre
    const char *const rows[][3] = {{"Form7", "MaskEdBox1", "DTPicker1"},
        {"Form7", "MaskEdBox2", "DTPicker2"}, {"Form7", "Frame1", "DataGrid2"},
        {"Form7", "DataGrid1", "Frame2"}, {"Form7", "DataGrid1", "Frame3"},
        {"Form13", "Frame5", "DataCombo2"}, {"Form13", "Frame6", "DataCombo3"},
        {"Form13", "Frame7", "DataCombo4"}, {"Form13", "Frame9", "Txt_Tot_Min"},
        {"Form13", "Frame1", "DataGrid3"}, {"Form13", "Frame3", "Txt_Titolo"},
        {"Form13", "Frame4", "Txt_Procedura"}, {"Form13", "Frame8", "Txt_Num"},
        {"Form13", "Frame10", "Txt_Min"}, {"Form13", "Frame2", "DataGrid1"},
        {"Form3", "Frame3", "DataGrid2"}, {"Form14", "DataGrid2", "Frame10"}};
    for (const auto &[window, under, over] : rows)
        QTest::addRow("%s %s over %s", window, over, under) << QString::fromLatin1(
            window) << QString::fromLatin1(under) << QString::fromLatin1(over);
}

// Among themselves, windowed controls keep the order they were made in: a masked box
// behind its picker, a panel over the list, the boxes over the frames they stand in.
void TestStacking::windowedKeepTheirOrder()
{
    QFETCH(QString, window);
    QFETCH(QString, under);
    QFETCH(QString, over);
    QWidget *w = showWindow(window);
    QVERIFY2(w, "the window is not shown");
    auto *form = static_cast<ui::Window *>(w);
    QWidget *lower = form->control(under);
    QWidget *upper = form->control(over);
    QVERIFY(lower && upper);
    lower->show();
    upper->show();
    const QPoint centre = upper->mapTo(w, upper->rect().center());
    QVERIFY(lower->rect().contains(lower->mapFrom(w, centre)));
    QWidget *found = w->childAt(centre);
    QVERIFY2(found == upper || upper->isAncestorOf(found), qPrintable(named(found)));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velkora"));
    ui::installFontSubstitutions();
    TestStacking test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stacking.moc"
