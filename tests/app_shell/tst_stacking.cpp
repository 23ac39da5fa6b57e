// Labels, shapes, lines and images lie under every windowed control of their container,
// in every window of the program, whatever order they were made in: wherever a windowed
// control shows, a click finds that control (or a part of it, or another windowed control
// over it), never a label or a picture reaching over it. Labels stay over the pictures and
// shapes they were put on. A frame hides what lies under it: it covers only what the design
// puts behind it, and a panel shown over the window shows nothing of what it covers.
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

// The part of a control a user can see, in the window's coordinates: its area inside every
// container on the way to the window.
QRect shownArea(const QWidget *control, const QWidget *window)
{
    QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    for (const QWidget *c = control->parentWidget(); c && c != window; c = c->parentWidget())
        area &= QRect(c->mapTo(window, QPoint(0, 0)), c->size());
    return area & window->rect();
}

// Whether `upper` is drawn over `lower`: of the two controls (or the containers holding
// them) that share a container, the one later in its order is drawn last.
bool drawnOver(const QWidget *upper, const QWidget *lower)
{
    for (const QWidget *a = upper; a; a = a->parentWidget()) {
        for (const QWidget *b = lower; b; b = b->parentWidget()) {
            if (a->parentWidget() != b->parentWidget() || a == b || !a->parentWidget())
                continue;
            const QObjectList order = a->parentWidget()->children();
            return order.indexOf(a) > order.indexOf(b);
        }
    }
    return false;
}

// A control a user deals with: named by the window, not a part of another control.
bool isNamedControl(const QWidget *w)
{
    return !w->isWindow() && !w->objectName().isEmpty()
        && !w->objectName().startsWith(QLatin1String("qt_"));
}

// The controls a panel is shown over, hidden while it stands: the symbol palette over the
// picture button (and the thumbnail in its place) and the note's caption, the large view
// over the lists of notes, the consumption panel wherever it is brought, the large picture
// over whatever lies at its place, the schedule window's three panels over its list and
// the right edge of the buttons beside it; "*" stands for every control.
const QHash<QString, QStringList> &placedBehind()
{
    static const QHash<QString, QStringList> behind = {
        {QStringLiteral("Form3 Frame5"), {"Cmd_Photo", "Image4", "Label1"}},
        {QStringLiteral("Form3 Frame4"),
            {"Frame1", "Frame2", "Frame3", "DataGrid1", "DataGrid2", "DataGrid3"}},
        {QStringLiteral("Form14 Frame10"), {"*"}},
        {QStringLiteral("Form14 Frame11"), {"*"}},
        {QStringLiteral("Form7 Frame1"), {"DataGrid1"}},
        {QStringLiteral("Form7 Frame2"),
            {"DataGrid1", "Cmd_Senza_Manutenzione", "Command3", "Cmd_Add_Note"}},
        {QStringLiteral("Form7 Frame3"), {"DataGrid1"}},
    };
    return behind;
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
    void framesCoverOnlyWhatLiesBehind_data();
    void framesCoverOnlyWhatLiesBehind();
    void panelsHideWhatLiesUnder_data();
    void panelsHideWhatLiesUnder();

private:
    // The window loaded and shown as the program shows it, at 1024 x 768.
    QWidget *showWindow(const QString &name);
    // Every window, then each window with one of its panels shown.
    static void addWindowsAndPanels();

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

void TestStacking::addWindowsAndPanels()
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
        {"Form3", {"Frame4"}}, {"Form3", {"Frame5"}}, {"Form14", {"Frame10"}},
        {"Form14", {"Frame11"}}};
    for (const auto &p : panels)
        QTest::addRow("%s %s", p.window, qPrintable(p.panel.constFirst()))
            << QString::fromLatin1(p.window) << p.panel;
}

void TestStacking::windowedControlsLieOverWindowless_data()
{
    addWindowsAndPanels();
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

void TestStacking::framesCoverOnlyWhatLiesBehind_data()
{
    addWindowsAndPanels();
}

// A frame shows its own background: whatever it is drawn over is hidden. So a control
// that a frame's area reaches over by more than a design edge lies inside the frame, is
// drawn over it, holds it (a frame within a frame), or is one of the controls a panel is
// shown over.
void TestStacking::framesCoverOnlyWhatLiesBehind()
{
    QFETCH(QString, window);
    QFETCH(QStringList, panel);
    QWidget *w = showWindow(window);
    QVERIFY2(w, "the window is not shown");
    auto *form = static_cast<ui::Window *>(w);
    for (const QString &name : panel)
        form->control(name)->show();

    const QList<QWidget *> controls = controlsOf(w);
    QStringList covered;
    for (QWidget *frame : controls) {
        if (!qobject_cast<ui::Frame *>(frame) || !frame->isVisibleTo(w))
            continue;
        const QRect frameArea = shownArea(frame, w);
        const QStringList behind
            = placedBehind().value(window + QLatin1Char(' ') + frame->objectName());
        for (QWidget *control : controls) {
            if (!isNamedControl(control) || !control->isVisibleTo(w) || control == frame
                || frame->isAncestorOf(control) || control->isAncestorOf(frame)
                || !drawnOver(frame, control))
                continue;
            const QRect overlap = frameArea & shownArea(control, w);
            if (overlap.width() <= 2 || overlap.height() <= 2)
                continue;
            // A frame standing within a larger frame is drawn over it as held by it.
            if (qobject_cast<ui::Frame *>(control) && overlap == frameArea)
                continue;
            bool placed = behind.contains(QStringLiteral("*"));
            for (const QWidget *c = control; c && c != w && !placed; c = c->parentWidget())
                placed = behind.contains(c->objectName());
            if (!placed)
                covered << frame->objectName() + QStringLiteral(" over ") + control->objectName()
                        + QStringLiteral(" by %1 x %2").arg(overlap.width()).arg(overlap.height());
        }
    }
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral("; "))));
}

void TestStacking::panelsHideWhatLiesUnder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("smallPicture"); // a note's picture smaller than the panel shown
    QTest::addColumn<QPoint>("pressed"); // where the record grid is pressed first, if at all
    const struct
    {
        const char *tag, *window, *panel;
        bool smallPicture;
        QPoint pressed;
    } rows[] = {{"Form3 Frame5", "Form3", "Frame5", false, {}},
        {"Form3 Frame4", "Form3", "Frame4", true, {}},
        {"Form14 Frame10", "Form14", "Frame10", false, {}},
        // Brought up to the pointer, over the band of stock figures, searches and the cause.
        {"Form14 Frame10 brought", "Form14", "Frame10", false, {280, 20}}};
    for (const auto &r : rows)
        QTest::newRow(r.tag) << QString::fromLatin1(r.window) << QString::fromLatin1(r.panel)
                             << r.smallPicture << r.pressed;
}

// Shown over the window's controls, a panel is seen as it draws itself: wherever none of
// its own controls stands, its frame line, its title and its background, nothing of what
// lies under it.
void TestStacking::panelsHideWhatLiesUnder()
{
    QFETCH(QString, window);
    QFETCH(QString, panel);
    QFETCH(bool, smallPicture);
    QFETCH(QPoint, pressed);
    QWidget *w = showWindow(window);
    QVERIFY2(w, "the window is not shown");
    auto *form = static_cast<ui::Window *>(w);
    if (smallPicture) {
        const QString path = m_folder->path() + QStringLiteral("/piccola.png");
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(path));
        qobject_cast<ui::TextBox *>(form->control(QStringLiteral("Txt_Percorso")))->setText(path);
        qobject_cast<ui::TextBox *>(form->control(QStringLiteral("Txt_Images")))
            ->setText(QStringLiteral("piccola.png"));
    }
    if (!pressed.isNull()) {
        auto *grid = qobject_cast<ui::DataGrid *>(form->control(QStringLiteral("DataGrid2")));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, pressed);
    }
    QWidget *frame = form->control(panel);
    QVERIFY(frame);
    frame->show();
    QVERIFY(frame->isVisible());

    const QImage seen = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage alone = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = frame->mapTo(w, QPoint(0, 0));
    QRegion free(shownArea(frame, w));
    for (QWidget *child : frame->findChildren<QWidget *>())
        if (child->isVisibleTo(frame))
            free -= shownArea(child, w);
    const QColor background = frame->palette().color(frame->backgroundRole());
    const auto isBackground = [&](const QColor &c) { return c == background; };
    int pixels = 0;
    int backgroundPixels = 0;
    int differing = 0;
    QStringList examples;
    for (const QRect &r : free) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor own = alone.pixelColor(QPoint(x, y) - origin);
                const QColor shown = seen.pixelColor(x, y);
                ++pixels;
                backgroundPixels += isBackground(own) ? 1 : 0;
                if (shown == own)
                    continue;
                if (++differing <= 5)
                    examples << QStringLiteral("(%1, %2) %3 for %4")
                                    .arg(x - origin.x())
                                    .arg(y - origin.y())
                                    .arg(shown.name(), own.name());
            }
        }
    }
    QVERIFY2(differing == 0,
        qPrintable(
            QStringLiteral("%1 of %2 pixels show something else: ").arg(differing).arg(pixels)
            + examples.join(QStringLiteral("; "))));
    // Most of what the panel's controls leave free is its background: what a user sees there
    // is the frame itself.
    QVERIFY2(backgroundPixels * 2 > pixels,
        qPrintable(QStringLiteral("%1 of %2").arg(backgroundPixels).arg(pixels)));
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
