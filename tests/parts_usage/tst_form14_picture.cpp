// The interventions window's picture: the thumbnail and the large view of the chosen
// record, files that show nothing, and choosing and storing a picture through the
// picture-file dialog.
#include "partsusagesupport.h"
#include "picturesupport.h"

#include <parts_usage/form14.h>
#include <ui/msgbox.h>
#include <ui/picturefile.h>

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QtTest>

using namespace partsusagesupport;
using parts_usage::Form14;
using testsupport::exec;
using testsupport::scalar;

namespace {

// This is the window's registry name, used to check whether the window is still loaded after a
// store or a cancel.
const QString kForm14 = QString::fromLatin1(Form14::Name);

// Every test picture is filled with this single colour, so what a control paints can be compared
// against it.
const QColor kColour(Qt::darkCyan);

QString makePicture(const QString &folder, const QString &name, QSize size)
{
    // mkpath also creates any missing parent folders, such as the foto subfolder used by some
    // tests.
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    // An empty path signals that the write failed; callers check for it with QVERIFY.
    if (!picturesupport::writeOneColourJpeg(path, size, kColour))
        return QString();
    return path;
}

// The folder must already exist because, unlike makePicture, this helper does not create it; the
// contents are not a picture, so reading the file as an image fails.
QString makeTextFile(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("non sono un'immagine\r\n");
    return path;
}

void moveOver(QWidget *widget, QPoint at = QPoint(2, 2))
{
    // The mouse move carries no buttons; the position is in widget coordinates and the global
    // position is mapped from it.
    QMouseEvent move(
        QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event at once, so the widget's handler has run before this helper
    // returns.
    QCoreApplication::sendEvent(widget, &move);
}

bool near(double a, double b)
{
    // Expected sizes are rounded to two decimals (for example 4516.67), so they are compared
    // within 0.01 twips.
    return qAbs(a - b) < 0.01;
}

QString size(const ui::TwipRect &r)
{
    // The rectangle is formatted for the QVERIFY2 failure message.
    return QStringLiteral("%1 x %2 at %3, %4").arg(r.width).arg(r.height).arg(r.left).arg(r.top);
}

// One unit of a press with its interventions; pictures are given per record.
struct Plant
{
    int press = 0;
    int unit = 0;
    int item = 0;
    int cause = 0;
};

Plant seedPlant()
{
    Plant p;
    p.press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    p.unit = addUnit(p.press, QStringLiteral("1"));
    p.item = addItem(addFamily(QStringLiteral("Cinghie")), QStringLiteral("Cinghia A40"));
    p.cause = addCause(QStringLiteral("Usura"));
    return p;
}

int addRecord(const Plant &p, const QString &title = QString(), const QString &path = QString())
{
    // When no title is given, Images and Percorso keep whatever addIntervention gave them;
    // chosenPictureIsStoredOnConfirmation expects both to be null.
    const int id
        = addIntervention({.model = p.press, .unit = p.unit, .item = p.item, .cause = p.cause});
    if (!title.isEmpty())
        exec(QStringLiteral("UPDATE Tbl_Ricerca SET Images = ?, Percorso = ? WHERE ID = ?"),
            {title, path, id});
    return id;
}

void chooseRecord(Form14 &f, const Plant &p, int record)
{
    // Clicking the unit's row in the first grid loads that unit's interventions into the second
    // grid; the record's row is then clicked there.
    const int unitRow = gridRow(f.DataGrid1, QStringLiteral("ID_NUMER0"), QString::number(p.unit));
    QVERIFY(unitRow >= 0);
    f.DataGrid1->clickCell(unitRow, 1);
    const int row = gridRow(f.DataGrid2, QStringLiteral("ID"), QString::number(record));
    QVERIFY(row >= 0);
    f.DataGrid2->clickCell(row, 8);
    // TXT_ID_IMG showing the record's id confirms that the record became the current one.
    QCOMPARE(f.TXT_ID_IMG->text(), QString::number(record));
}

// A spot of the window with no control over it.
QPoint bareSpot(QWidget *window)
{
    // The scan starts near the bottom-right corner and moves in 5-pixel steps, leftwards and then
    // upwards; it returns (-1, -1) if every point probed has a child control, which callers check.
    for (int y = window->height() - 2; y > 0; y -= 5)
        for (int x = window->width() - 2; x > 0; x -= 5)
            if (!window->childAt(QPoint(x, y)))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

} // namespace

class TestForm14Picture : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<PartsUsageFixture>();
        // The prompt scope is made after the fixture and, in cleanup, released before it, so every
        // test records its message boxes from the start.
        m_prompt = std::make_unique<ui::ScriptedPromptScope>();
    }
    void cleanup()
    {
        m_prompt.reset();
        m_fixture.reset();
    }

    void pictureIsFittedAndPlaced_data();
    void pictureIsFittedAndPlaced();
    void largeViewFollowsTheMouse();
    void emptiedTitleBringsTheButtonBack();
    void unreadablePictureShowsNothing_data();
    void unreadablePictureShowsNothing();
    void cancelChangesNothing();
    void chosenPictureIsStoredOnConfirmation_data();
    void chosenPictureIsStoredOnConfirmation();
    void failedStoreIsReportedAndKeepsTheWindow();

private:
    QString folder() const { return m_fixture->folder->path(); }
    // The first * reaches the scope inside the unique_ptr and the second reaches the scripted
    // prompt that the scope holds.
    ui::ScriptedPrompt &prompt() { return **m_prompt; }
    std::unique_ptr<PartsUsageFixture> m_fixture;
    std::unique_ptr<ui::ScriptedPromptScope> m_prompt;
};

// Pictures are 15 twips to the pixel (226 pixels give 3390). The thumbnail fits the 1695 x 1215
// box and keeps its proportions. The large view fits the frame less 200 (6775 x 5695) and is
// centred across the 6975-wide frame.
void TestForm14Picture::pictureIsFittedAndPlaced_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<double>("thumbWidth");
    QTest::addColumn<double>("thumbHeight");
    QTest::addColumn<bool>("thumbStretched");
    QTest::addColumn<double>("viewWidth");
    QTest::addColumn<double>("viewHeight");
    QTest::addColumn<double>("viewLeft");
    // 3390 x 2430 twips: the thumbnail box's own proportions, smaller than the frame.
    QTest::newRow("box proportions")
        << QSize(226, 162) << 1695.0 << 1215.0 << true << 3390.0 << 2430.0 << 1792.5;
    // 600 x 400 pixels is 9000 x 6000 twips. Width limits the thumbnail (1695/9000), giving 1695 x
    // 1130. The view scales by 6775/9000, giving 6775 x 4516.67, and its left is (6975 - 6775) / 2
    // = 100.
    QTest::newRow("wide, larger than the frame")
        << QSize(600, 400) << 1695.0 << 1130.0 << true << 6775.0 << 4516.67 << 100.0;
    // 6000 x 9000 twips: height limits both. The thumbnail is 810 x 1215, the view is 3796.67 x
    // 5695, and its left is (6975 - 3796.67) / 2 = 1589.17.
    QTest::newRow("tall, larger than the frame")
        << QSize(400, 600) << 810.0 << 1215.0 << true << 3796.67 << 5695.0 << 1589.17;
    // 900 x 600 twips already fits, so neither picture is stretched; the view's left is (6975 -
    // 900) / 2 = 3037.5.
    QTest::newRow("smaller than the box")
        << QSize(60, 40) << 900.0 << 600.0 << false << 900.0 << 600.0 << 3037.5;
    // The 4:3 proportion is kept: the thumbnail is 1215 x 4 / 3 = 1620 wide and the view is 6775 x
    // 3 / 4 = 5081.25 high.
    QTest::newRow("8000 x 6000, above the reader's limit")
        << QSize(8000, 6000) << 1620.0 << 1215.0 << true << 6775.0 << 5081.25 << 100.0;
    QTest::newRow("8000 x 8000, above the reader's limit")
        << QSize(8000, 8000) << 1215.0 << 1215.0 << true << 5695.0 << 5695.0 << 640.0;
}

// The thumbnail in the picture button's box at its corner; the large picture in the frame
// less 200, centred across it at its designed top.
void TestForm14Picture::pictureIsFittedAndPlaced()
{
    QFETCH(QSize, pixels);
    QFETCH(double, thumbWidth);
    QFETCH(double, thumbHeight);
    QFETCH(bool, thumbStretched);
    QFETCH(double, viewWidth);
    QFETCH(double, viewHeight);
    QFETCH(double, viewLeft);
    const Plant p = seedPlant();
    const QString path = makePicture(folder() + "/foto", "x.jpg", pixels);
    QVERIFY(!path.isEmpty());
    const int record = addRecord(p, "x.jpg", path);

    Form14 &f = openForm14();
    // Before a record is chosen, the picture button shows in the thumbnail's place.
    QVERIFY(f.Cmd_Photo->isVisible());
    QVERIFY(!f.Image4->isVisible());
    chooseRecord(f, p, record);
    QVERIFY(f.Image4->isVisible());
    QVERIFY(!f.Cmd_Photo->isVisible());
    QVERIFY(f.Image4->hasPicture());
    const ui::TwipRect box = ui::geometry(f.Cmd_Photo);
    QCOMPARE(box.width, 1695.0);
    QCOMPARE(box.height, 1215.0);
    const ui::TwipRect thumb = ui::geometry(f.Image4);
    QVERIFY2(
        near(thumb.width, thumbWidth) && near(thumb.height, thumbHeight), qPrintable(size(thumb)));
    QCOMPARE(thumb.left, box.left);
    QCOMPARE(thumb.top, box.top);
    QCOMPARE(f.Image4->stretch(), thumbStretched);
    // The frame keeps its own size whatever the picture is; only the image inside it is fitted.
    QCOMPARE(ui::geometry(f.Frame11).width, 6975.0);
    QCOMPARE(ui::geometry(f.Frame11).height, 5895.0);
    const ui::TwipRect view = ui::geometry(f.Image1);
    QVERIFY2(
        near(view.width, viewWidth) && near(view.height, viewHeight) && near(view.left, viewLeft),
        qPrintable(size(view)));
    QCOMPARE(view.top, 120.0);
    QVERIFY(prompt().shown().isEmpty());
    // Both show the picture: the large view once the mouse rests on the thumbnail.
    QVERIFY(picturesupport::nearColour(picturesupport::paintedColour(f.Image4), kColour));
    moveOver(f.Image4);
    QVERIFY(f.Image1->isVisible());
    QVERIFY(picturesupport::nearColour(picturesupport::paintedColour(f.Image1), kColour));
}

// Shown near the window's corner while the mouse is on the thumbnail; a move over a
// control keeps it, a move over the window's own surface hides it.
void TestForm14Picture::largeViewFollowsTheMouse()
{
    const Plant p = seedPlant();
    const QString path = makePicture(folder(), "x.jpg", QSize(226, 162));
    const int record = addRecord(p, "x.jpg", path);

    Form14 &f = openForm14();
    chooseRecord(f, p, record);
    QVERIFY(!f.Frame11->isVisible());
    moveOver(f.Image4);
    QVERIFY(f.Frame11->isVisible());
    // The frame is placed at one twenty-fifth of the screen's width and height.
    QCOMPARE(ui::geometry(f.Frame11).left, ui::screen::width() / 25);
    QCOMPARE(ui::geometry(f.Frame11).top, ui::screen::height() / 25);
    QCOMPARE(ui::geometry(f.Frame11).width, 6975.0);
    // The grid's viewport counts as a control, so a move over it keeps the large view shown.
    moveOver(f.DataGrid1->viewport());
    QVERIFY(f.Frame11->isVisible());
    const QPoint bare = bareSpot(&f);
    // A point of (-1, -1) would mean that no bare spot was found.
    QVERIFY(bare.x() >= 0);
    moveOver(&f, bare);
    QVERIFY(!f.Frame11->isVisible());
}

void TestForm14Picture::emptiedTitleBringsTheButtonBack()
{
    const Plant p = seedPlant();
    const int record = addRecord(p, "x.jpg", makePicture(folder(), "x.jpg", QSize(226, 162)));
    Form14 &f = openForm14();
    chooseRecord(f, p, record);
    moveOver(f.Image4);
    QVERIFY(f.Frame11->isVisible());
    // Emptying only the title text is enough to hide the thumbnail and the large view and to bring
    // the button back.
    f.Txt_Images->setText(QString());
    QVERIFY(f.Cmd_Photo->isVisible());
    QVERIFY(!f.Image4->isVisible());
    QVERIFY(!f.Frame11->isVisible());
}

void TestForm14Picture::unreadablePictureShowsNothing_data()
{
    QTest::addColumn<QString>("file"); // "text": a text file named x.jpg
    QTest::newRow("missing file") << "manca/x.jpg";
    QTest::newRow("text file named x.jpg") << "text";
    QTest::newRow("Windows path") << "C:\\Foto\\x.jpg";
    QTest::newRow("Windows network share") << "\\\\server\\foto\\x.jpg";
}

// Neither an error nor the picture of the record shown before: the thumbnail stays empty
// in the button's place.
void TestForm14Picture::unreadablePictureShowsNothing()
{
    QFETCH(QString, file);
    const Plant p = seedPlant();
    const int before = addRecord(p, "a.jpg", makePicture(folder(), "a.jpg", QSize(226, 162)));
    // For example, "text" writes a text file named x.jpg; "C:\\Foto\\x.jpg" contains a backslash
    // and is used as given; "manca/x.jpg" is joined to the folder and never created.
    const QString path = file == "text" ? makeTextFile(folder() + "/", "x.jpg")
        : file.contains('\\')           ? file
                                        : QDir(folder()).filePath(file);
    QVERIFY(!path.isEmpty());
    const int record = addRecord(p, "x.jpg", path);

    Form14 &f = openForm14();
    // A readable picture is shown first, so the check below proves it is cleared rather than kept.
    chooseRecord(f, p, before);
    QVERIFY(f.Image4->hasPicture());
    chooseRecord(f, p, record);
    QVERIFY(prompt().shown().isEmpty());
    QVERIFY(f.Image4->isVisible());
    QVERIFY(!f.Image4->hasPicture());
    QVERIFY(!f.Image1->hasPicture());
    QVERIFY(!f.Cmd_Photo->isVisible());
    // The unreadable path is still shown in the path field.
    QCOMPARE(f.Txt_Percorso->text(), path);
}

void TestForm14Picture::cancelChangesNothing()
{
    const Plant p = seedPlant();
    const QString path = makePicture(folder(), "a.jpg", QSize(226, 162));
    const int record = addRecord(p, "a.jpg", path);
    ui::ScriptedFileDialogScope dialog;

    Form14 &f = openForm14();
    chooseRecord(f, p, record);
    dialog->answerCancel();
    // Clicking the thumbnail opens the picture-file dialog, which is scripted to cancel.
    emit f.Image4->Click();
    QCOMPARE(dialog->shown().size(), 1);
    QCOMPARE(dialog->shown().at(0).title, QStringLiteral("Selezionare il file da aprire"));
    QCOMPARE(dialog->shown().at(0).initialFile, path);
    // The dialog starts at the current picture, in its folder written with a trailing separator.
    QCOMPARE(dialog->shown().at(0).initialFolder, folder() + QDir::separator());
    QVERIFY(ui::Registry::isLoaded(kForm14));
    QCOMPARE(f.Txt_Percorso->text(), path);
    QCOMPARE(f.Image4->picturePath(), path);
    QCOMPARE(ui::geometry(f.Image4).left, ui::geometry(f.Cmd_Photo).left);
    QVERIFY(prompt().shown().isEmpty());
    // After the cancel the window stays loaded, and the thumbnail, its position and the stored
    // path are all unchanged.
    QCOMPARE(scalar("SELECT Percorso FROM Tbl_Ricerca WHERE ID = ?", {record}).toString(), path);
}

void TestForm14Picture::chosenPictureIsStoredOnConfirmation_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("addOrReplace");
    QTest::addColumn<bool>("stored");
    QTest::newRow("yes, add") << int(ui::vbYes) << int(ui::vbYes) << true;
    QTest::newRow("yes, replace") << int(ui::vbYes) << int(ui::vbNo) << true;
    // With "no", there is no second question, so no second answer is queued.
    QTest::newRow("no") << int(ui::vbNo) << 0 << false;
}

// The window closes either way; reopened, the record shows the stored picture.
void TestForm14Picture::chosenPictureIsStoredOnConfirmation()
{
    QFETCH(int, save);
    QFETCH(int, addOrReplace);
    QFETCH(bool, stored);
    const Plant p = seedPlant();
    const QString path = makePicture(folder() + "/foto", "x.jpg", QSize(226, 162));
    // Both records start without a picture; the second one shows that only the chosen record is
    // updated.
    const int record = addRecord(p);
    const int other = addRecord(p);
    ui::ScriptedFileDialogScope dialog;

    Form14 &f = openForm14();
    chooseRecord(f, p, record);
    QVERIFY(f.Cmd_Photo->isEnabled());
    dialog->answer(path);
    // Answers are queued in the order the questions are asked: first save, then add or replace.
    prompt().answer(ui::MsgBoxResult(save));
    if (addOrReplace)
        prompt().answer(ui::MsgBoxResult(addOrReplace));
    f.Cmd_Photo->click();

    // The record has no path yet, so the dialog opens with no initial file.
    QCOMPARE(dialog->shown().at(0).initialFile, QString());
    QCOMPARE(prompt().shown().at(0).text, QStringLiteral("Vuoi salvare l'Immagine 'x.jpg' ?"));
    QCOMPARE(prompt().shown().at(0).title, QStringLiteral("SALVA IMMAGINE'x.jpg'"));
    QCOMPARE(prompt().shown().at(0).code, 36);
    QCOMPARE(prompt().shown().size(), stored ? 2 : 1);
    if (stored) {
        QCOMPARE(prompt().shown().at(1).text,
            QStringLiteral("SI per Aggiungere l'Immagine, NO per sostituire quella "
                           "esistente'x.jpg' ?"));
        QCOMPARE(prompt().shown().at(1).title,
            QStringLiteral("VUOI INSERIRE O SOSTITUIRE L'IMMAGINE?'x.jpg'"));
        QCOMPARE(prompt().shown().at(1).code, 36);
    }
    // The window closes whether or not the picture was stored.
    QVERIFY(!ui::Registry::isLoaded(kForm14));
    uisupport::flushDeletes();
    const QVariant title = scalar("SELECT Images FROM Tbl_Ricerca WHERE ID = ?", {record});
    const QVariant stored_path = scalar("SELECT Percorso FROM Tbl_Ricerca WHERE ID = ?", {record});
    if (stored) {
        QCOMPARE(title.toString(), QStringLiteral("x.jpg"));
        QCOMPARE(stored_path.toString(), path);
    } else {
        QVERIFY(title.isNull());
        QVERIFY(stored_path.isNull());
    }
    QVERIFY(scalar("SELECT Images FROM Tbl_Ricerca WHERE ID = ?", {other}).isNull());
    // Even the "add" answer inserts no new row: the count stays at 2.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Ricerca").toInt(), 2);

    Form14 &again = openForm14();
    chooseRecord(again, p, record);
    // In the reopened window, the stored picture fills the whole box.
    QCOMPARE(again.Image4->isVisible(), stored);
    QCOMPARE(again.Image4->hasPicture(), stored);
    if (stored) {
        QCOMPARE(ui::geometry(again.Image4).width, 1695.0);
        QVERIFY(near(ui::geometry(again.Image4).height, 1215.0));
    }
}

// The store the database refuses is told as its number and description; the window stays.
void TestForm14Picture::failedStoreIsReportedAndKeepsTheWindow()
{
    const Plant p = seedPlant();
    const QString path = makePicture(folder(), "x.jpg", QSize(226, 162));
    const int record = addRecord(p);
    // This SQLite trigger aborts every UPDATE of Tbl_Ricerca with its message, so the store fails
    // after both questions are answered yes.
    exec("CREATE TRIGGER no_pictures BEFORE UPDATE ON Tbl_Ricerca "
         "BEGIN SELECT RAISE(ABORT, 'immagine rifiutata'); END");
    ui::ScriptedFileDialogScope dialog;

    Form14 &f = openForm14();
    chooseRecord(f, p, record);
    dialog->answer(path);
    prompt().answer(ui::vbYes);
    prompt().answer(ui::vbYes);
    f.Cmd_Photo->click();

    QCOMPARE(prompt().shown().size(), 3);
    QVERIFY(prompt().last().text.contains("immagine rifiutata"));
    // The third message box reports the failure as a number (possibly negative) followed by the
    // database's own text.
    QVERIFY(prompt().last().text.at(0).isDigit() || prompt().last().text.startsWith('-'));
    QCOMPARE(prompt().last().code, 0);
    QVERIFY(ui::Registry::isLoaded(kForm14));
    QVERIFY(scalar("SELECT Images FROM Tbl_Ricerca WHERE ID = ?", {record}).isNull());
}

// QTEST_MAIN supplies main(); the .moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(TestForm14Picture)
#include "tst_form14_picture.moc"
