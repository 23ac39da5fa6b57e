// The notes window's picture: the thumbnail and the large view of the chosen note, and
// choosing and storing a picture through the picture-file dialog.
#include "notessupport.h"
#include "picturesupport.h"

#include <app_shell/workarea.h>
#include <machine_notes/form3.h>
#include <ui/picturefile.h>

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QtTest>

using machine_notes::Form3;
using notessupport::addNote;
using notessupport::openFromMenu;
using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// One plain colour, so the colour painted in either picture box can be checked against it.
const QColor kColour(Qt::darkCyan);

// Makes the folder if it is missing and writes a one-colour JPEG of the given pixel size. The
// result is an empty string when writing fails.
QString makePicture(const QString &folder, const QString &name, QSize size)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    if (!picturesupport::writeOneColourJpeg(path, size, kColour))
        return QString();
    return path;
}

// Images takes the title shown in messages and Percorso takes the file path, both on the given
// note.
void setPicture(int note, const QString &title, const QString &path)
{
    exec("UPDATE Tbl_Velkora_Note SET Images = ?, Percorso = ? WHERE ID = ?", {title, path, note});
}

// A move with no button held, at a point local to the widget and its global equivalent, as the
// window would receive from the mouse.
void moveOver(QWidget *widget, QPoint at = QPoint(2, 2))
{
    QMouseEvent move(
        QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Sizes are compared to within 0.01 twips, since fitted sizes such as 6775 / 1.5 = 4516.67 do not
// come out whole.
bool near(double a, double b)
{
    return qAbs(a - b) < 0.01;
}

} // namespace

class TestForm3Pictures : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<notessupport::NotesFixture>(QDate(2026, 3, 10)); }
    void cleanup() { m_fixture.reset(); }

    void pictureIsFittedAndPlaced_data();
    void pictureIsFittedAndPlaced();
    void largeViewFollowsTheMouse();
    void missingPictureFolderIsReported_data();
    void missingPictureFolderIsReported();
    void missingPictureFileShowsNothing();
    void listBehindTheMessageIsCurrent();
    void cancelChangesNothing();
    void chosenPictureIsStoredOnConfirmation_data();
    void chosenPictureIsStoredOnConfirmation();
    void failedStoreIsReportedAndKeepsTheWindow();
    void anyChosenFileIsStored_data();
    void anyChosenFileIsStored();

private:
    std::unique_ptr<notessupport::NotesFixture> m_fixture;
};

// All sizes are in twips. The figures fit a thumbnail box of 1695 by 1335 and a view of 6775 by
// 5695 that starts at 100, keeping the aspect ratio. For example, 600 x 400 is limited by width
// (1695 x 1130), while 8000 x 8000 is limited by height (1335 square). The view is centred: (6775
// - 5695) / 2 + 100 = 640. A 60 x 40 picture stays at its natural 900 x 600, and (6775 - 900) / 2
// + 100 = 3037.5.
void TestForm3Pictures::pictureIsFittedAndPlaced_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<double>("thumbWidth");
    QTest::addColumn<double>("thumbHeight");
    QTest::addColumn<double>("viewWidth");
    QTest::addColumn<double>("viewHeight");
    QTest::addColumn<double>("viewLeft");
    QTest::addColumn<bool>("decodedWhole");
    QTest::newRow("larger than both boxes") << QByteArray("JPG") << QSize(600, 400) << 1695.0
                                            << 1130.0 << 6775.0 << 4516.67 << 100.0 << false;
    QTest::newRow("smaller than both boxes")
        << QByteArray("JPG") << QSize(60, 40) << 900.0 << 600.0 << 900.0 << 600.0 << 3037.5 << true;
    QTest::newRow("8000 x 6000, above the reader's limit")
        << QByteArray("JPG") << QSize(8000, 6000) << 1695.0 << 1271.25 << 6775.0 << 5081.25 << 100.0
        << false;
    QTest::newRow("8000 x 8000, above the reader's limit")
        << QByteArray("JPG") << QSize(8000, 8000) << 1335.0 << 1335.0 << 5695.0 << 5695.0 << 640.0
        << false;
    QTest::newRow("grey PNG of 16 bits, 8000 x 6000, above the reader's limit")
        << QByteArray("GREY16") << QSize(8000, 6000) << 1695.0 << 1271.25 << 6775.0 << 5081.25
        << 100.0 << true;
    QTest::newRow("a BMP") << QByteArray("BMP") << QSize(1200, 800) << 1695.0 << 1130.0 << 6775.0
                           << 4516.67 << 100.0 << true;
}

// A picture decoded whole (a BMP, or one shown at its natural size) is decoded once for both
// boxes: the thumbnail's decode gives the large view its own size of it before the view is
// first shown. A larger JPEG is decoded at each box's size.
void TestForm3Pictures::pictureIsFittedAndPlaced()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, pixels);
    QFETCH(double, thumbWidth);
    QFETCH(double, thumbHeight);
    QFETCH(double, viewWidth);
    QFETCH(double, viewHeight);
    QFETCH(double, viewLeft);
    QFETCH(bool, decodedWhole);
    ProgramFolder folder;
    QString path;
    // A 16-bit grey PNG keeps only the grey of the colour, so that is what must be painted.
    const QColor colour = format == "GREY16" ? picturesupport::greyOf(kColour) : kColour;
    if (format == "JPG") {
        path = makePicture(folder.path() + "/foto", "a.jpg", pixels);
    } else if (format == "GREY16") {
        path = folder.file("a.png");
        QVERIFY(picturesupport::writeOneColourPng(
            path, pixels, kColour, picturesupport::PngKind::SixteenBitsGrey));
    } else {
        // Any other format is written by QImage under the name given in the row.
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(kColour);
        path = folder.file("a.bmp");
        QVERIFY(image.save(path, format.constData()));
    }
    QVERIFY(!path.isEmpty());
    // A general note whose picture title is "a.jpg" whatever format the file really has.
    setPicture(addNote(0, 0, "01/02/2016", "con foto", "Guasto", "x"), "a.jpg", path);

    Form3 &f = openFromMenu();
    // The picture button is disabled until a note is chosen. Once the thumbnail shows a picture,
    // it is hidden.
    QVERIFY(!f.Cmd_Photo->isEnabled());
    f.DataGrid1->clickCell(0, 7);
    QVERIFY(f.Image4->isVisible());
    QVERIFY(!f.Cmd_Photo->isVisible());
    QVERIFY(f.Image4->hasPicture());
    const ui::TwipRect thumb = ui::geometry(f.Image4);
    QVERIFY2(near(thumb.width, thumbWidth) && near(thumb.height, thumbHeight),
        qPrintable(QStringLiteral("%1 x %2").arg(thumb.width).arg(thumb.height)));
    QCOMPARE(thumb.left, 0.0);
    QCOMPARE(thumb.top, 0.0);
    const ui::TwipRect view = ui::geometry(f.Image2);
    QVERIFY2(near(view.width, viewWidth) && near(view.height, viewHeight),
        qPrintable(QStringLiteral("%1 x %2").arg(view.width).arg(view.height)));
    QCOMPARE(view.left, viewLeft);
    QCOMPARE(view.top, 140.0);
    QVERIFY(m_fixture->prompt->shown().isEmpty());
    // Both show the picture: the large view once the mouse rests on the thumbnail.
    QVERIFY(picturesupport::nearColour(picturesupport::paintedColour(f.Image4), colour));
    // A picture decoded whole already has the view's decoded size, its widget size times the
    // device pixel ratio, before the view is shown. Otherwise the view has decoded nothing yet.
    if (decodedWhole)
        QCOMPARE(f.Image2->decodedSize(), f.Image2->size() * f.Image2->devicePixelRatioF());
    else
        QVERIFY(f.Image2->decodedSize().isEmpty());
    // Resting the mouse on the thumbnail is what shows the large view.
    moveOver(f.Image4);
    QVERIFY(f.Image2->isVisible());
    QVERIFY(picturesupport::nearColour(picturesupport::paintedColour(f.Image2), colour));
}

// The large view opens over the thumbnail and stays open over the count list. It closes only when
// the mouse reaches a spot of the window that no child widget covers.
void TestForm3Pictures::largeViewFollowsTheMouse()
{
    ProgramFolder folder;
    const QString path = makePicture(folder.path(), "a.jpg", QSize(600, 400));
    setPicture(addNote(0, 0, "01/02/2016", "con foto", "Guasto", "x"), "a.jpg", path);

    Form3 &f = openFromMenu();
    f.DataGrid1->clickCell(0, 7);
    QVERIFY(!f.Frame4->isVisible());
    moveOver(f.Image4);
    QVERIFY(f.Frame4->isVisible());
    moveOver(f.DataGrid2->viewport());
    QVERIFY(f.Frame4->isVisible());
    // A bare spot of the window, right of the lists.
    const QPoint bare(ui::toPixels(11130), ui::toPixels(8000));
    // No child sits there, so the move below goes to the window itself.
    QCOMPARE(f.childAt(bare), nullptr);
    moveOver(&f, bare);
    QVERIFY(!f.Frame4->isVisible());
}

void TestForm3Pictures::missingPictureFolderIsReported_data()
{
    QTest::addColumn<QString>("path"); // "~" stands for the program folder
    QTest::newRow("folder gone") << "~/sparita/a.jpg";
    QTest::newRow("Windows drive") << "C:\\Foto\\a.jpg";
    QTest::newRow("Windows drive, forward slashes") << "C:/Foto/a.jpg";
    QTest::newRow("Windows network share") << "\\\\server\\foto\\a.jpg";
}

// A path written on another machine's Windows names no folder here, as one whose folder is
// gone does.
void TestForm3Pictures::missingPictureFolderIsReported()
{
    QFETCH(QString, path);
    ProgramFolder folder;
    // The program folder replaces "~". Windows paths are used as written.
    path.replace(QLatin1Char('~'), folder.path());
    setPicture(addNote(0, 0, "01/02/2016", "con foto", "Guasto", "x"), "a.jpg", path);

    Form3 &f = openFromMenu();
    f.DataGrid1->clickCell(0, 7);
    QCOMPARE(m_fixture->prompt->shown().size(), 1);
    // The message names both the title and the full path as stored.
    QCOMPARE(m_fixture->prompt->last().text,
        "Impossibile caricare l'immagine [a.jpg] ... Controlla che il seguente percorso "
        "dell'Immagine ["
            + path + "]  sia valido!");
    QCOMPARE(m_fixture->prompt->last().title, QStringLiteral("PERCORSO IMMAGINE NONVALIDO"));
    QCOMPARE(m_fixture->prompt->last().code, 0);
    // Neither box shows a picture after the message.
    QVERIFY(!f.Image4->hasPicture());
    QVERIFY(!f.Image2->hasPicture());
}

// A note chosen sets the list of every note to its own classification; the message about its
// picture's folder already covers that list, not the one of the filter typed before.
void TestForm3Pictures::listBehindTheMessageIsCurrent()
{
    ProgramFolder folder;
    // The chosen note and sameKind share both kinds. The third note has other kinds but also
    // matches the search "olio".
    const int chosen = addNote(0, 0, "03/02/2016", "Olio sulla pompa", "Guasto", "Elettrica");
    setPicture(chosen, "a.jpg", "C:\\Foto\\a.jpg");
    const int sameKind = addNote(0, 0, "02/02/2016", "Filtro", "Guasto", "Elettrica");
    addNote(0, 0, "01/02/2016", "Cambio olio", "Manutenzione", "Meccanica");

    Form3 &f = openFromMenu();
    // Typed character by character, so the filter runs as it would for the user.
    QTest::keyClicks(f.Txt_Search, "olio");
    QCOMPARE(notessupport::gridColumn(f.DataGrid3, "NOTE"),
        QStringList({"Olio sulla pompa", "Cambio olio"}));
    QStringList behind;
    QString caption;
    // Runs while the message is open, recording the list and caption that are shown behind it.
    m_fixture->prompt->setWhileOpen([&](const ui::ShownMessage &) {
        behind = notessupport::gridColumn(f.DataGrid3, "ID");
        caption = f.Frame2->caption();
    });
    f.DataGrid1->clickCell(0, 7);

    QCOMPARE(m_fixture->prompt->shown().size(), 1);
    QCOMPARE(m_fixture->prompt->last().title, QStringLiteral("PERCORSO IMMAGINE NONVALIDO"));
    const QStringList current({QString::number(chosen), QString::number(sameKind)});
    QCOMPARE(notessupport::gridColumn(f.DataGrid3, "ID"), current);
    QCOMPARE(behind, current);
    QCOMPARE(caption, QStringLiteral("TUTTE LE NOTE: 2"));
    QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("MODIFICA NOTA"));
}

// A missing file, unlike a missing folder, raises no message. The thumbnail keeps the full box
// width of 1695 with no picture in it.
void TestForm3Pictures::missingPictureFileShowsNothing()
{
    ProgramFolder folder;
    setPicture(addNote(0, 0, "01/02/2016", "con foto", "Guasto", "x"), "a.jpg",
        folder.path() + "/manca.jpg");

    Form3 &f = openFromMenu();
    f.DataGrid1->clickCell(0, 7);
    QVERIFY(m_fixture->prompt->shown().isEmpty());
    QVERIFY(!f.Image4->hasPicture());
    QCOMPARE(ui::geometry(f.Image4).width, 1695.0);
}

// Cancelling the dialog leaves the window loaded and the editor and row untouched. The dialog
// opens with no initial file because the note has no picture.
void TestForm3Pictures::cancelChangesNothing()
{
    ProgramFolder folder;
    const int note = addNote(0, 0, "01/02/2016", "senza foto", "Guasto", "x");
    ui::ScriptedFileDialogScope dialog;

    Form3 &f = openFromMenu();
    f.DataGrid1->clickCell(0, 7);
    QVERIFY(f.Cmd_Photo->isEnabled());
    dialog->answerCancel();
    f.Cmd_Photo->click();
    QCOMPARE(dialog->shown().size(), 1);
    QCOMPARE(dialog->shown().at(0).initialFile, QString());
    QVERIFY(ui::Registry::isLoaded("Form3"));
    QCOMPARE(f.Txt_Percorso->text(), QString());
    QCOMPARE(f.Txt_ID->text(), QString::number(note));
    QVERIFY(m_fixture->prompt->shown().isEmpty());
    QVERIFY(scalar("SELECT Images FROM Tbl_Velkora_Note").isNull());
}

// The first answer is to the save question and the second is add or replace. On "no", 0 queues no
// second answer, since that question is never asked.
void TestForm3Pictures::chosenPictureIsStoredOnConfirmation_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("addOrReplace");
    QTest::addColumn<bool>("stored");
    QTest::newRow("yes, add") << int(ui::vbYes) << int(ui::vbYes) << true;
    QTest::newRow("yes, replace") << int(ui::vbYes) << int(ui::vbNo) << true;
    QTest::newRow("no") << int(ui::vbNo) << 0 << false;
}

void TestForm3Pictures::chosenPictureIsStoredOnConfirmation()
{
    QFETCH(int, save);
    QFETCH(int, addOrReplace);
    QFETCH(bool, stored);
    ProgramFolder folder;
    // The note already has a picture, so the dialog must start on its path.
    const QString old = makePicture(folder.path(), "vecchia.jpg", QSize(60, 40));
    const QString path = makePicture(folder.path() + "/foto", "a.jpg", QSize(600, 400));
    const int note = addNote(0, 0, "01/02/2016", "con foto", "Guasto", "x");
    setPicture(note, "vecchia.jpg", old);
    ui::ScriptedFileDialogScope dialog;

    Form3 &f = openFromMenu();
    f.DataGrid1->clickCell(0, 7);
    // Answers are queued before the click, because the dialog and the prompts are answered as they
    // open.
    dialog->answer(path);
    m_fixture->prompt->answer(ui::MsgBoxResult(save));
    if (addOrReplace)
        m_fixture->prompt->answer(ui::MsgBoxResult(addOrReplace));
    // Clicking the thumbnail opens the picture dialog, as the picture button does in the other
    // tests.
    f.Image4->Click();

    QCOMPARE(dialog->shown().at(0).initialFile, old);
    QCOMPARE(
        m_fixture->prompt->shown().at(0).text, QStringLiteral("Vuoi salvare l'Immagine 'a.jpg' ?"));
    QCOMPARE(m_fixture->prompt->shown().at(0).title, QStringLiteral("SALVA IMMAGINE'a.jpg'"));
    QCOMPARE(m_fixture->prompt->shown().at(0).code, 36);
    QCOMPARE(m_fixture->prompt->shown().size(), stored ? 2 : 1);
    if (stored) {
        QCOMPARE(m_fixture->prompt->shown().at(1).text,
            QStringLiteral("SI per Aggiungere l'Immagine, NO per sostituire quella "
                           "esistente'a.jpg' ?"));
        QCOMPARE(m_fixture->prompt->shown().at(1).title,
            QStringLiteral("VUOI INSERIRE O SOSTITUIRE L'IMMAGINE?'a.jpg'"));
        QCOMPARE(m_fixture->prompt->shown().at(1).code, 36);
    }
    // The window is unloaded after the dialog whether or not the picture was stored.
    QVERIFY(!ui::Registry::isLoaded("Form3"));
    // Add and replace both end with the note's one row holding the new title and path. The count
    // of 1 shows that no extra row was inserted.
    QCOMPARE(scalar("SELECT Images FROM Tbl_Velkora_Note WHERE ID = ?", {note}).toString(),
        stored ? QStringLiteral("a.jpg") : QStringLiteral("vecchia.jpg"));
    QCOMPARE(scalar("SELECT Percorso FROM Tbl_Velkora_Note WHERE ID = ?", {note}).toString(),
        stored ? path : old);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Velkora_Note").toInt(), 1);
}

// A trigger aborts every update of the note table, so storing the chosen picture fails after both
// questions are answered yes.
void TestForm3Pictures::failedStoreIsReportedAndKeepsTheWindow()
{
    ProgramFolder folder;
    const QString path = makePicture(folder.path(), "a.jpg", QSize(600, 400));
    const int note = addNote(0, 0, "01/02/2016", "senza foto", "Guasto", "x");
    exec("CREATE TRIGGER no_pictures BEFORE UPDATE ON Tbl_Velkora_Note "
         "BEGIN SELECT RAISE(ABORT, 'immagine rifiutata'); END");
    ui::ScriptedFileDialogScope dialog;

    Form3 &f = openFromMenu();
    f.DataGrid1->clickCell(0, 7);
    dialog->answer(path);
    m_fixture->prompt->answer(ui::vbYes);
    m_fixture->prompt->answer(ui::vbYes);
    f.Cmd_Photo->click();

    // Two questions plus one error. The error text begins with a number, possibly negative, and
    // carries the database's own message.
    QCOMPARE(m_fixture->prompt->shown().size(), 3);
    QVERIFY(m_fixture->prompt->last().text.contains("immagine rifiutata"));
    QVERIFY(m_fixture->prompt->last().text.at(0).isDigit()
        || m_fixture->prompt->last().text.startsWith('-'));
    QCOMPARE(m_fixture->prompt->last().code, 0);
    // Unlike a stored picture, the failure leaves the window loaded and the picture columns still
    // NULL.
    QVERIFY(ui::Registry::isLoaded("Form3"));
    QVERIFY(scalar("SELECT Images FROM Tbl_Velkora_Note WHERE ID = ?", {note}).isNull());
}

void TestForm3Pictures::anyChosenFileIsStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    QTest::newRow("png") << "a.png" << true;
    QTest::newRow("no extension") << "scansione" << true;
    QTest::newRow("no picture") << "leggimi.txt" << false;
}

// Whatever its extension, the file chosen is asked about and stored; one that is no
// picture previews nothing and raises nothing.
void TestForm3Pictures::anyChosenFileIsStored()
{
    QFETCH(QString, name);
    QFETCH(bool, picture);
    ProgramFolder folder;
    // The PNG is saved with an explicit format, so the name without an extension still holds a
    // picture.
    const QString path = folder.file(name);
    if (picture) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(kColour);
        QVERIFY(image.save(path, "PNG"));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("non sono un'immagine\r\n");
    }
    const int note = addNote(0, 0, "01/02/2016", "senza foto", "Guasto", "x");
    ui::ScriptedFileDialogScope dialog;

    Form3 &f = openFromMenu();
    f.DataGrid1->clickCell(0, 7);
    dialog->answer(path);
    bool previewed = false;
    // Records whether both boxes show the file while the save question is open.
    m_fixture->prompt->setWhileOpen([&](const ui::ShownMessage &shown) {
        if (shown.title.startsWith(QStringLiteral("SALVA IMMAGINE")))
            previewed = f.Image4->hasPicture() && f.Image2->hasPicture();
    });
    m_fixture->prompt->answer(ui::vbYes);
    m_fixture->prompt->answer(ui::vbYes);
    f.Cmd_Photo->click();

    // A file that is no picture previews nothing and raises no message of its own, yet it is still
    // stored.
    QCOMPARE(previewed, picture);
    QCOMPARE(m_fixture->prompt->shown().size(), 2);
    QCOMPARE(m_fixture->prompt->shown().at(0).text,
        QStringLiteral("Vuoi salvare l'Immagine '%1' ?").arg(name));
    QVERIFY(!ui::Registry::isLoaded("Form3"));
    // The stored title is the chosen file's name, extension or not.
    QCOMPARE(scalar("SELECT Images FROM Tbl_Velkora_Note WHERE ID = ?", {note}).toString(), name);
    QCOMPARE(scalar("SELECT Percorso FROM Tbl_Velkora_Note WHERE ID = ?", {note}).toString(), path);
}

QTEST_MAIN(TestForm3Pictures)
#include "tst_form3_pictures.moc"
