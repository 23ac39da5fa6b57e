/*
 * Tests the picture viewer Form1 as it is reached from the descriptions window Form2. init builds
 * a fresh catalogue fixture with one category and one description. Each test inserts picture rows
 * into Tbl_Images_Desc_Ricambi, opens Form2 on that description through openOlio, and drives the
 * viewer inside withViewer. Message boxes and the file dialog are scripted scopes whose answers
 * must be queued before the click that raises them. Results are read back from the prompts shown,
 * widget states and table rows, so a test's order is fixture, rows, Form2, scopes and answers,
 * then the viewer.
 */
#include "cataloguesupport.h"
#include "picturesupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <spare_parts_catalogue/form1.h>
#include <spare_parts_catalogue/form2.h>
#include <ui/geometry.h>
#include <ui/msgbox.h>
#include <ui/picturefile.h>

#include <QImage>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <functional>

using cataloguesupport::addCategory;
using cataloguesupport::addDescription;
using cataloguesupport::choose;
using spare_parts_catalogue::Form1;
using spare_parts_catalogue::Form2;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Caption expected when the description has no picture or exactly one; with more, the caption
// becomes "IMMAGINE [category] [description] n di N".
const QString kDesignCaption = QStringLiteral("IMMAGINE DESCRIZIONE RICAMBIO");

bool viewerOpen()
{
    // The viewer counts as open while the registry holds a form under Form1::Name; both withViewer
    // and the tests use this to check that an action closed it.
    return ui::Registry::isLoaded(QString::fromLatin1(Form1::Name));
}

// Opens the viewer as the user does, by the picture button or the thumbnail, runs the
// steps while it is open, and closes it if they leave it open; returns once it is gone.
void withViewer(Form2 &f, const std::function<void(Form1 &)> &steps, bool byThumbnail = false)
{
    // Set inside the timer callback; if the click returned without the callback running, the
    // viewer never opened modally and the check after the click fails.
    bool ran = false;
    // Queued before the click because the modal viewer is expected to keep the click from
    // returning until it closes. The zero timer therefore fires from the event loop while the
    // viewer is showing.
    QTimer::singleShot(0, [&] {
        ran = true;
        // A QVERIFY that fails inside this lambda returns only from the lambda. The guard still
        // unloads the viewer so the blocked click can return and the test can end.
        const auto close = qScopeGuard([] {
            if (viewerOpen())
                ui::Registry::unload(QString::fromLatin1(Form1::Name));
        });
        auto *viewer = static_cast<Form1 *>(ui::Registry::loaded(QString::fromLatin1(Form1::Name)));
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->windowModality(), Qt::ApplicationModal);
        // Steps may close the viewer themselves, for example by deleting or loading; the guard
        // then finds nothing to unload.
        steps(*viewer);
    });
    // The thumbnail route needs Image4 visible, which happens only when Form2 is showing a stored
    // picture. The button route needs Cmd_Photo enabled.
    if (byThumbnail) {
        QVERIFY(f.Image4->isVisible());
        QTest::mouseClick(f.Image4, Qt::LeftButton, {}, QPoint(2, 2));
    } else {
        QVERIFY(f.Cmd_Photo->isEnabled());
        f.Cmd_Photo->click();
    }
    QVERIFY(ran);
    // Whatever the steps did, the viewer must be gone once the opening click returns.
    QVERIFY(!viewerOpen());
}

// Expected enabled state of the three viewer menu entries that depend on the picture count and
// position.
struct MenuState
{
    bool remove;
    bool previous;
    bool next;
};

// Load and Return are checked as always enabled; only delete, previous and next vary with the
// pictures.
void compareMenus(const Form1 &v, MenuState expected)
{
    QVERIFY(v.UP_images->isEnabled());
    QVERIFY(v.Return->isEnabled());
    QCOMPARE(v.Delete_Images->isEnabled(), expected.remove);
    QCOMPARE(v.Image_Previous->isEnabled(), expected.previous);
    QCOMPARE(v.Image_Next->isEnabled(), expected.next);
}

// Geometry here is fractional after proportional fitting, so sizes are compared within 0.01 rather
// than exactly.
void compareNear(double actual, double expected)
{
    QVERIFY2(qAbs(actual - expected) < 0.01,
        qPrintable(QStringLiteral("%1 != %2").arg(actual).arg(expected)));
}

} // namespace

// Qt Test object; every private slot except init and cleanup is a test, and each ..._data slot
// supplies rows to the slot of the same name.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so each test starts from an empty picture table and the same
    // category and description ids.
    void init()
    {
        m_fixture = std::make_unique<cataloguesupport::CatalogueFixture>();
        // Fixed screen size that the centring check in withoutPictures computes against.
        ui::screen::setSize(15360, 11520);
        m_filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        m_olio = addDescription(m_filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
    }
    void cleanup()
    {
        // The fixture is dropped before the screen size is reset, reversing the order of init.
        m_fixture.reset();
        ui::screen::reset();
    }

    // With no picture rows, only Load and Return are enabled, the picture id and count read 0, and
    // Image1 is empty.
    void withoutPictures()
    {
        Form2 &f = openOlio();
        withViewer(f, [&](Form1 &v) {
            QCOMPARE(v.caption(), kDesignCaption);
            QCOMPARE(v.Label1->caption(), QStringLiteral("DESCRIZIONE: [Filtri] [Filtro olio]"));
            QCOMPARE(v.UP_images->caption(), QStringLiteral("Carica"));
            QCOMPARE(v.Return->caption(), QStringLiteral("<<Torna Indietro"));
            compareMenus(v, {false, false, false});
            QCOMPARE(v.TextID_DESCR_RIC->text(), QString::number(m_olio));
            QCOMPARE(v.TextID_IMAGES_DC->text(), QStringLiteral("0"));
            QCOMPARE(v.Txt_Conta->text(), QStringLiteral("0"));
            QVERIFY(!v.Image1->hasPicture());
            // Opened centred on the screen, not in the work area.
            QCOMPARE(v.left(), (15360 - v.width()) / 2);
            QCOMPARE(v.top(), (11520 - v.height()) / 2);
        });
    }

    // A single picture enables delete but neither step, and the id shown is that row's id at
    // position 0.
    void onePicture()
    {
        const int id = addPicture(QStringLiteral("a.jpg"));
        Form2 &f = openOlio();
        withViewer(f, [&](Form1 &v) {
            QCOMPARE(v.caption(), kDesignCaption);
            compareMenus(v, {true, false, false});
            QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(id));
            QCOMPARE(v.Txt_Posizione_Record->text(), QStringLiteral("0"));
            QCOMPARE(v.Txt_Conta->text(), QStringLiteral("1"));
            // The name box stays empty at opening and is filled only after a step, as the
            // three-picture test shows.
            QVERIFY(v.Txt_Images->text().isEmpty());
            QVERIFY(v.Image1->hasPicture());
        });
    }

    // Steps forward to the end and back again, checking the caption counter, name, id and menu
    // state at each position.
    void threePicturesBackAndForth()
    {
        const int first = addPicture(QStringLiteral("a.jpg"));
        const int second = addPicture(QStringLiteral("b.jpg"));
        const int third = addPicture(QStringLiteral("c.jpg"));
        Form2 &f = openOlio();
        withViewer(f, [&](Form1 &v) {
            QCOMPARE(v.caption(), QStringLiteral("IMMAGINE [Filtri] [Filtro olio] 1 di 3"));
            compareMenus(v, {true, false, true});
            QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(first));
            QVERIFY(v.Txt_Images->text().isEmpty());

            // From the first of three pictures, Next enables Previous; at the last, Next is
            // disabled.
            v.Image_Next->click();
            QCOMPARE(v.caption(), QStringLiteral("IMMAGINE [Filtri] [Filtro olio] 2 di 3"));
            QCOMPARE(v.Txt_Images->text(), QStringLiteral("b.jpg"));
            QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(second));
            compareMenus(v, {true, true, true});
            v.Image_Next->click();
            QCOMPARE(v.caption(), QStringLiteral("IMMAGINE [Filtri] [Filtro olio] 3 di 3"));
            QCOMPARE(v.Txt_Images->text(), QStringLiteral("c.jpg"));
            QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(third));
            compareMenus(v, {true, true, false});

            v.Image_Previous->click();
            QCOMPARE(v.caption(), QStringLiteral("IMMAGINE [Filtri] [Filtro olio] 2 di 3"));
            compareMenus(v, {true, true, true});
            v.Image_Previous->click();
            QCOMPARE(v.caption(), QStringLiteral("IMMAGINE [Filtri] [Filtro olio] 1 di 3"));
            QCOMPARE(v.Txt_Images->text(), QStringLiteral("a.jpg"));
            QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(first));
            compareMenus(v, {true, false, true});
            QVERIFY(v.Image1->hasPicture());
        });
    }

    // Positions compare as numbers: 10 follows 9.
    void twelvePictures()
    {
        // Twelve rows named p1.jpg to p12.jpg, inserted in order, so position n shows pn.jpg.
        for (int i = 1; i <= 12; ++i)
            addPicture(QStringLiteral("p%1.jpg").arg(i));
        Form2 &f = openOlio();
        withViewer(f, [&](Form1 &v) {
            for (int position = 2; position <= 12; ++position) {
                QVERIFY(v.Image_Next->isEnabled());
                v.Image_Next->click();
                QCOMPARE(v.Txt_Posizione_Record->text(), QString::number(position));
                QCOMPARE(v.caption(),
                    QStringLiteral("IMMAGINE [Filtri] [Filtro olio] %1 di 12").arg(position));
                QCOMPARE(v.Txt_Images->text(), QStringLiteral("p%1.jpg").arg(position));
                // Next stays enabled up to 11 and is disabled only at 12; a text comparison would
                // have ended the run early at "9" versus "12".
                QCOMPARE(v.Image_Next->isEnabled(), position < 12);
            }
            // Clicking the disabled Next at the last position must leave the position at 12.
            v.Image_Next->click();
            QCOMPARE(v.Txt_Posizione_Record->text(), QStringLiteral("12"));
        });
    }

    // A file that is gone, in a folder that is gone, or no picture is told once, by its
    // number and description with OK only, as the viewer opens; it shows no picture, and its
    // row can still be deleted. A picture under another format's extension is a picture.
    void unreadablePictureAtOpening_data()
    {
        // Each row stores the full path under the fixture folder, while the row's name is only the
        // file name.
        QTest::addColumn<QString>("stored"); // the path stored, under the program folder
        QTest::addColumn<QByteArray>("format"); // how the file is written; empty: not at all
        QTest::addColumn<QString>("message"); // "%1": the stored path; empty: none
        QTest::newRow("missing file")
            << "sparita.jpg" << QByteArray() << "53 Impossibile trovare il file '%1'.";
        QTest::newRow("missing folder") << "cartella_sparita/foto.jpg" << QByteArray()
                                        << "76 Impossibile trovare il percorso '%1'.";
        QTest::newRow("text named .jpg")
            << "finta.jpg" << QByteArray("text") << "481 Il file '%1' non è un'immagine valida.";
        QTest::newRow("empty file named .jpg")
            << "vuota.jpg" << QByteArray("empty") << "481 Il file '%1' non è un'immagine valida.";
        // Empty message means no box is expected, and the picture must show at the 40 x 30 size
        // that writeFile gives it.
        QTest::newRow("PNG named .jpg") << "png.jpg" << QByteArray("PNG") << QString();
    }
    void unreadablePictureAtOpening()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, format);
        QFETCH(QString, message);
        const QString path = pictureFile(stored);
        // For the two missing cases writeFile only confirms that nothing exists at the path, so
        // the row points at nothing.
        QVERIFY(writeFile(path, format));
        const int id = addRow(QFileInfo(path).fileName(), path);
        // The scope exists before Form2 opens, so any box raised while Form2 loads would be
        // recorded; the next check requires that none was.
        ui::ScriptedPromptScope prompt;
        Form2 &f = openOlio();
        QVERIFY(prompt->shown().isEmpty());
        withViewer(f, [&](Form1 &v) {
            if (message.isEmpty()) {
                QVERIFY(prompt->shown().isEmpty());
                QVERIFY(v.Image1->hasPicture());
                QCOMPARE(v.Image1->pictureSize(), QSize(40, 30));
            } else {
                // Exactly one box, raised as the viewer opens, with the stored path substituted
                // into the expected text.
                QCOMPARE(prompt->shown().size(), 1);
                QCOMPARE(prompt->last().text, message.arg(path));
                QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
                QCOMPARE(prompt->last().title, ui::kAppTitle);
                QVERIFY(!v.Image1->hasPicture());
            }
            QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(id));
            QCOMPARE(v.Txt_Percorso->text(), path);
            QVERIFY(v.Delete_Images->isEnabled());
            // Queued before the click so the delete confirmation is answered Yes; deleting the
            // only row closes the viewer.
            prompt->answer(ui::vbYes);
            v.Delete_Images->click();
            QVERIFY(!viewerOpen());
        });
        // The last box is the delete confirmation, so the error message came only once and not
        // again after deleting.
        QCOMPARE(prompt->last().text,
            QStringLiteral("Vuoi veramente Eliminare l'Immagine selezionata?"));
        QCOMPARE(pictureCount(), 0);
        // With no rows left, Form2 goes back to offering the picture button.
        QVERIFY(f.Cmd_Photo->isVisible());
    }

    // A step passes over every error: a file it cannot show leaves no picture and no
    // message, and its row can be deleted.
    void unreadablePictureAfterStep_data()
    {
        // false writes a text file named bad.jpg; true leaves no file at all.
        QTest::addColumn<bool>("missing");
        QTest::newRow("no picture") << false;
        QTest::newRow("missing") << true;
    }
    void unreadablePictureAfterStep()
    {
        QFETCH(bool, missing);
        addPicture(QStringLiteral("a.jpg"));
        const QString bad = pictureFile(QStringLiteral("bad.jpg"));
        QVERIFY(writeFile(bad, missing ? QByteArray() : QByteArray("text")));
        const int badId = addRow(QStringLiteral("bad.jpg"), bad);
        Form2 &f = openOlio();
        // Created after Form2 opens, so only boxes raised while the viewer is in use are recorded.
        ui::ScriptedPromptScope prompt;
        withViewer(f, [&](Form1 &v) {
            QVERIFY(v.Image1->hasPicture());
            // Steps from the readable a.jpg to the bad row; the step itself must raise no box.
            v.Image_Next->click();
            QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(badId));
            QVERIFY(!v.Image1->hasPicture());
            QVERIFY(prompt->shown().isEmpty());
            QVERIFY(v.Delete_Images->isEnabled());
            prompt->answer(ui::vbYes);
            v.Delete_Images->click();
        });
        // Only the a.jpg row remains after the bad row is deleted.
        QCOMPARE(pictureIds().size(), 1);
    }

    // Smaller than the box: natural size; larger: reduced keeping its proportions; centred
    // across the window at its top; a resize refits it.
    void fitAndResize_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("resizedWidth");
        QTest::addColumn<double>("resizedHeight");
        // The box: the outer width, and the outer height less 375 + 375 + 1300.
        QTest::newRow("small") << QSize(200, 100) << 3000.0 << 1500.0 << 3000.0 << 1500.0;
        // Ratio 2:1 is limited by width, 7365 wide and 3682.5 high; its left is then (7365 - 7365
        // - 150) / 2 = -75.
        QTest::newRow("wide") << QSize(800, 400) << 7365.0 << 3682.5 << 9000.0 << 4500.0;
        // Ratio 3:4 is limited by height, 4670 high and 3502.5 wide.
        QTest::newRow("tall") << QSize(600, 800) << 4670.0 * 0.75 << 4670.0 << 5950.0 * 0.75
                              << 5950.0;
        QTest::newRow("8000 x 6000, above the reader's limit")
            << QSize(8000, 6000) << 4670.0 / 0.75 << 4670.0 << 5950.0 / 0.75 << 5950.0;
        QTest::newRow("8000 x 8000, above the reader's limit")
            << QSize(8000, 8000) << 4670.0 << 4670.0 << 5950.0 << 5950.0;
    }
    void fitAndResize()
    {
        QFETCH(QSize, pixels);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, resizedWidth);
        QFETCH(double, resizedHeight);
        addPicture(QStringLiteral("a.jpg"), pixels);
        Form2 &f = openOlio();
        withViewer(f, [&](Form1 &v) {
            QCOMPARE(v.width(), 7365.0);
            // The outer height includes the menu bar, so the client area left for the picture is
            // 6390.
            QCOMPARE(v.height(), 6390.0 + Form1::kMenuHeight);
            ui::TwipRect r = ui::geometry(v.Image1);
            compareNear(r.width, width);
            compareNear(r.height, height);
            compareNear(r.left, (7365 - width - 150) / 2);
            // The picture is pinned 720 below the top whatever its size, and only its left moves
            // to centre it.
            QCOMPARE(r.top, 720.0);
            // Checks that the painted pixels are the colour makePicture wrote, so the file was
            // actually drawn and not only sized.
            QVERIFY(picturesupport::nearColour(
                picturesupport::paintedColour(v.Image1), QColor(Qt::darkCyan)));

            // Resizing through move should relayout asynchronously; QTRY_COMPARE waits for the
            // label to take the new width before the other widgets are checked.
            v.move(v.left(), v.top(), 9000, 8000);
            QTRY_COMPARE(ui::geometry(v.Label1).width, 9000.0);
            QCOMPARE(ui::geometry(v.Txt_Images).width, 9000.0);
            QCOMPARE(ui::geometry(v.Client).height, 8000.0 - Form1::kMenuHeight);
            r = ui::geometry(v.Image1);
            compareNear(r.width, resizedWidth);
            compareNear(r.height, resizedHeight);
            compareNear(r.left, (9000 - resizedWidth - 150) / 2);
            QCOMPARE(r.top, 720.0);
            QVERIFY(picturesupport::nearColour(
                picturesupport::paintedColour(v.Image1), QColor(Qt::darkCyan)));
        });
    }

    void loadPicture_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("rewritten");
        // Row layout: cancel the file dialog, the answers queued in order for the save box and
        // then the add-or-replace box, the expected row count, and whether the shown row is
        // overwritten.
        QTest::newRow("cancel") << true << QList<int> {} << 2 << false;
        QTest::newRow("no") << false << QList<int> {ui::vbNo} << 2 << false;
        QTest::newRow("yes, add") << false << QList<int> {ui::vbYes, ui::vbYes} << 3 << false;
        QTest::newRow("yes, replace") << false << QList<int> {ui::vbYes, ui::vbNo} << 2 << true;
    }
    void loadPicture()
    {
        QFETCH(bool, cancel);
        QFETCH(QList<int>, answers);
        QFETCH(int, rows);
        QFETCH(bool, rewritten);
        const int first = addPicture(QStringLiteral("a.jpg"));
        const int second = addPicture(QStringLiteral("c.jpg"));
        const QString chosen = makePicture(QStringLiteral("b.jpg"), QSize(300, 200));
        Form2 &f = openOlio();
        ui::ScriptedPromptScope prompt;
        ui::ScriptedFileDialogScope dialog;
        // Answers are consumed in order: the first answers "save?", the second answers "add (Yes)
        // or replace (No)".
        for (int a : answers)
            prompt->answer(ui::MsgBoxResult(a));
        if (cancel)
            dialog->answerCancel();
        else
            dialog->answer(chosen);
        withViewer(f, [&](Form1 &v) {
            // The second picture is the shown one.
            v.Image_Next->click();
            v.UP_images->click();
            QCOMPARE(dialog->shown().size(), 1);
            QCOMPARE(dialog->shown().first().initialFile, pictureFile(QStringLiteral("c.jpg")));
            // The viewer stays open only when the dialog is cancelled; an answer of No or a store
            // closes it.
            QCOMPARE(viewerOpen(), cancel);
        });
        QCOMPARE(pictureCount(), rows);
        if (cancel) {
            QVERIFY(prompt->shown().isEmpty());
        } else {
            QCOMPARE(
                prompt->shown().first().text, QStringLiteral("Vuoi salvare l'Immagine 'b.jpg' ?"));
            QCOMPARE(prompt->shown().first().title, QStringLiteral("SALVA IMMAGINE'b.jpg'"));
            // Both boxes share the same button code; the replace path appears only when two
            // answers are queued.
            QCOMPARE(prompt->shown().first().code, 36);
        }
        if (answers.size() == 2) {
            QCOMPARE(prompt->shown().at(1).text,
                QStringLiteral("SI per Aggiungere l'Immagine, NO per sostituire quella "
                               "esistente'b.jpg' ?"));
            QCOMPARE(prompt->shown().at(1).title,
                QStringLiteral("VUOI INSERIRE O SOSTITUIRE L'IMMAGINE?'b.jpg'"));
            QCOMPARE(prompt->shown().at(1).code, 36);
            // Replace overwrites the shown second row in place, while add creates a new row, found
            // as the highest id.
            const int stored = rewritten ? second
                                         : scalar(QStringLiteral("SELECT max(ID_IMAGES_DC) FROM "
                                                                 "Tbl_Images_Desc_Ricambi"))
                                               .toInt();
            // Stored rows join description id, name and absolute path with "|", as rowText builds
            // them.
            QCOMPARE(rowText(stored),
                QStringLiteral("%1|b.jpg|%2")
                    .arg(m_olio)
                    .arg(QFileInfo(chosen).absoluteFilePath()));
            QCOMPARE(rowText(first),
                QStringLiteral("%1|a.jpg|%2").arg(m_olio).arg(pictureFile("a.jpg")));
            // After a replace the old c.jpg row no longer exists under that id, so it is checked
            // only after an add.
            if (!rewritten)
                QCOMPARE(rowText(second),
                    QStringLiteral("%1|c.jpg|%2").arg(m_olio).arg(pictureFile("c.jpg")));
            // The descriptions window shows the stored picture.
            QCOMPARE(f.Txt_Images->text(), QStringLiteral("b.jpg"));
            QCOMPARE(f.Txt_Percorso->text(), QFileInfo(chosen).absoluteFilePath());
            QVERIFY(f.Image4->isVisible());
            QVERIFY(f.Image4->hasPicture());
            QVERIFY(!f.Cmd_Photo->isVisible());
        } else {
            // With nothing stored Form2 keeps showing the first picture, not the one the viewer
            // had stepped to.
            QCOMPARE(f.Txt_Images->text(), QStringLiteral("a.jpg"));
            QCOMPARE(f.Txt_Percorso->text(), pictureFile(QStringLiteral("a.jpg")));
        }
    }

    // The chosen file is judged by what it holds, not by its name: a file that is no
    // picture is told at the preview by its number and description, OK only, and ends
    // "Carica" with nothing stored, the viewer open on the picture it showed; a picture
    // under another format's extension is previewed and stored without a word.
    void loadChosenFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("message"); // "%1": the chosen path; empty: none
        QTest::newRow("text named .jpg")
            << "finta.jpg" << QByteArray("text") << "481 Il file '%1' non è un'immagine valida.";
        QTest::newRow("empty file named .jpg")
            << "vuota.jpg" << QByteArray("empty") << "481 Il file '%1' non è un'immagine valida.";
        QTest::newRow("PNG named .jpg") << "png.jpg" << QByteArray("PNG") << QString();
        QTest::newRow("JPEG named .gif") << "jpeg.gif" << QByteArray("JPG") << QString();
    }
    void loadChosenFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QString, message);
        const int shown = addPicture(QStringLiteral("a.jpg"));
        const QString chosen = pictureFile(name);
        QVERIFY(writeFile(chosen, format));
        Form2 &f = openOlio();
        ui::ScriptedPromptScope prompt;
        ui::ScriptedFileDialogScope dialog;
        dialog->answer(chosen);
        bool previewed = false;
        // Runs while each box is open, so it can see whether the viewer already shows the chosen
        // file when the "save?" question is asked; for a non-picture that box never appears.
        prompt->setWhileOpen([&](const ui::ShownMessage &box) {
            auto *viewer
                = static_cast<Form1 *>(ui::Registry::loaded(QString::fromLatin1(Form1::Name)));
            if (viewer && box.text.startsWith(QStringLiteral("Vuoi salvare")))
                previewed = viewer->Image1->hasPicture() && viewer->Image1->picturePath() == chosen
                    && viewer->Image1->pictureSize() == QSize(40, 30);
        });
        // Yes to save and Yes to add, so a file that passes the preview ends as a new row.
        prompt->answer(ui::vbYes);
        prompt->answer(ui::vbYes);
        withViewer(f, [&](Form1 &v) {
            v.UP_images->click();
            // A bad file leaves the viewer open; a good one is stored and the viewer closes, so
            // nothing further is checked inside.
            QCOMPARE(viewerOpen(), !message.isEmpty());
            if (message.isEmpty())
                return;
            // The path box holds the chosen file while Image1 still shows a.jpg, and the shown
            // row's id is unchanged.
            QCOMPARE(v.Txt_Percorso->text(), chosen);
            QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(shown));
            QCOMPARE(v.Image1->picturePath(), pictureFile(QStringLiteral("a.jpg")));
            QVERIFY(v.Image1->hasPicture());
            QVERIFY(v.Delete_Images->isEnabled());
        });
        if (message.isEmpty()) {
            QVERIFY(previewed);
            // The "save?" box and the "add or replace?" box, with no error between them.
            QCOMPARE(prompt->shown().size(), 2);
            QCOMPARE(prompt->shown().at(0).text,
                QStringLiteral("Vuoi salvare l'Immagine '%1' ?").arg(name));
            QCOMPARE(pictureCount(), 2);
            QCOMPARE(f.Txt_Images->text(), name);
            QVERIFY(f.Image4->hasPicture());
        } else {
            // Only the OK-only error, so the save question was never asked and nothing was stored.
            QCOMPARE(prompt->shown().size(), 1);
            QCOMPARE(prompt->last().text, message.arg(chosen));
            QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
            QCOMPARE(prompt->last().title, ui::kAppTitle);
            QCOMPARE(pictureIds(), QList<int> {shown});
            QCOMPARE(f.Txt_Images->text(), QStringLiteral("a.jpg"));
            QCOMPARE(f.Txt_Percorso->text(), pictureFile(QStringLiteral("a.jpg")));
        }
    }

    // A store that fails is told; the descriptions window keeps its picture and the viewer
    // stays open on the picture it showed.
    void loadPictureStoreFails()
    {
        addPicture(QStringLiteral("a.jpg"));
        const QString chosen = makePicture(QStringLiteral("b.jpg"), QSize(300, 200));
        // An SQLite trigger aborts every insert into the picture table, so the add path fails at
        // the store step.
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_Images_Desc_Ricambi "
                            "BEGIN SELECT RAISE(ABORT, 'immagine rifiutata'); END"));
        Form2 &f = openOlio();
        ui::ScriptedPromptScope prompt;
        ui::ScriptedFileDialogScope dialog;
        prompt->answer(ui::vbYes);
        prompt->answer(ui::vbYes);
        dialog->answer(chosen);
        withViewer(f, [&](Form1 &v) {
            v.UP_images->click();
            QVERIFY(viewerOpen());
            // Three boxes: save, add or replace, then the failure message, which carries button
            // code 0.
            QCOMPARE(prompt->shown().size(), 3);
            QCOMPARE(prompt->last().code, 0);
            QVERIFY2(prompt->last().text.contains(QStringLiteral("immagine rifiutata")),
                qPrintable(prompt->last().text));
            // The failure text must start with a number, possibly negative, followed by a space,
            // and then contain the trigger's message.
            QVERIFY(prompt->last().text.contains(QRegularExpression(QStringLiteral("^-?\\d+ "))));
            QCOMPARE(v.Txt_Percorso->text(), pictureFile(QStringLiteral("a.jpg")));
            QCOMPARE(f.Txt_Images->text(), QStringLiteral("a.jpg"));
            QCOMPARE(f.Txt_Percorso->text(), pictureFile(QStringLiteral("a.jpg")));
        });
        QCOMPARE(pictureCount(), 1);
    }

    void deletePicture()
    {
        const int first = addPicture(QStringLiteral("a.jpg"));
        const int second = addPicture(QStringLiteral("b.jpg"));
        Form2 &f = openOlio();
        ui::ScriptedPromptScope prompt;
        // The first delete is refused with No and the second accepted with Yes, in that order.
        prompt->answer(ui::vbNo);
        prompt->answer(ui::vbYes);
        withViewer(f, [&](Form1 &v) {
            // The viewer opens on the first picture, so that is the row deleted by the second
            // click.
            v.Delete_Images->click();
            QCOMPARE(prompt->last().text,
                QStringLiteral("Vuoi veramente Eliminare l'Immagine selezionata?"));
            QCOMPARE(prompt->last().title, QStringLiteral("ELIMINA QUESTA IMMAGINE"));
            QCOMPARE(prompt->last().code, 52);
            QVERIFY(viewerOpen());
            QCOMPARE(pictureCount(), 2);
            v.Delete_Images->click();
        });
        QCOMPARE(pictureIds(), QList<int> {second});
        Q_UNUSED(first);
        // After the delete Form2 clears its picture fields and offers the button again, even
        // though one picture is left.
        QVERIFY(f.Cmd_Photo->isVisible());
        QVERIFY(!f.Image4->isVisible());
        QVERIFY(f.Txt_Images->text().isEmpty());
        QVERIFY(f.Txt_Percorso->text().isEmpty());
        QVERIFY(f.Txt_ID_IMAGES_DC->text().isEmpty());

        // The button opens the viewer on the picture that is left, which can be deleted.
        prompt->answer(ui::vbYes);
        withViewer(f, [&](Form1 &v) {
            QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(second));
            QVERIFY(v.Delete_Images->isEnabled());
            v.Delete_Images->click();
            QVERIFY(!viewerOpen());
        });
        QCOMPARE(pictureCount(), 0);
    }

    // The item's first picture, added from the button, opens from the thumbnail and is
    // the one deleted.
    void firstPictureAddedThenDeleted_data()
    {
        // Answer given to the add-or-replace box for an item with no picture yet; both are
        // expected to give one row.
        QTest::addColumn<int>("secondAnswer");
        QTest::newRow("add") << int(ui::vbYes);
        QTest::newRow("replace") << int(ui::vbNo);
    }
    void firstPictureAddedThenDeleted()
    {
        QFETCH(int, secondAnswer);
        const QString chosen = makePicture(QStringLiteral("b.jpg"), QSize(300, 200));
        Form2 &f = openOlio();
        ui::ScriptedPromptScope prompt;
        ui::ScriptedFileDialogScope dialog;
        dialog->answer(chosen);
        prompt->answer(ui::vbYes);
        prompt->answer(ui::MsgBoxResult(secondAnswer));
        // Button route: the first viewer opens empty and closes after the store.
        withViewer(f, [&](Form1 &v) { v.UP_images->click(); });
        QCOMPARE(pictureCount(), 1);
        const int added
            = scalar(QStringLiteral("SELECT max(ID_IMAGES_DC) FROM Tbl_Images_Desc_Ricambi"))
                  .toInt();
        QVERIFY(f.Image4->isVisible());

        prompt->answer(ui::vbYes);
        // Thumbnail route: the stored picture made Image4 visible, so the viewer now opens from it
        // on the new row.
        withViewer(
            f,
            [&](Form1 &v) {
                QCOMPARE(v.TextID_IMAGES_DC->text(), QString::number(added));
                QVERIFY(v.Delete_Images->isEnabled());
                v.Delete_Images->click();
            },
            true);
        QCOMPARE(pictureCount(), 0);
        QVERIFY(f.Cmd_Photo->isVisible());
    }

    void returnCloses()
    {
        addPicture(QStringLiteral("a.jpg"));
        Form2 &f = openOlio();
        withViewer(f, [&](Form1 &v) {
            // Clicks the Return entry where the menu bar draws it, so the close goes through the
            // menu rather than a direct trigger.
            QTest::mouseClick(v.MenuBar, Qt::LeftButton, {},
                v.MenuBar->actionGeometry(v.Return->action()).center());
            QVERIFY(!viewerOpen());
        });
        // Returning does not touch the picture rows.
        QCOMPARE(pictureCount(), 1);
    }

private:
    // Absolute path of a name inside the fixture's picture folder.
    QString pictureFile(const QString &name) const { return m_fixture->folder->file(name); }

    QString makePicture(const QString &name, QSize size = QSize(400, 300)) const
    {
        const QString path = pictureFile(name);
        // Returns an empty string when the JPEG could not be written, so callers store an empty
        // path in that case.
        return picturesupport::writeOneColourJpeg(path, size, Qt::darkCyan) ? path : QString();
    }

    // Writes a 40 x 30 picture in that format, a line of text ("text"), nothing ("empty"),
    // or no file at all (an empty format).
    static bool writeFile(const QString &path, const QByteArray &format)
    {
        // An empty format writes nothing and succeeds only if no file is at the path; a path
        // inside a folder that does not exist passes this way.
        if (format.isEmpty())
            return !QFile::exists(path);
        // "empty" opens and closes the file with nothing written, leaving zero bytes; "text" must
        // write at least one byte.
        if (format == "text" || format == "empty") {
            QFile file(path);
            return file.open(QIODevice::WriteOnly)
                && (format == "empty" || file.write("non sono un'immagine\r\n") > 0);
        }
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The format name is passed explicitly, so the content follows the format and not the
        // file's extension, which is how a PNG named .jpg is made.
        return image.save(path, format.constData());
    }

    int addRow(const QString &title, const QString &path) const
    {
        // Inserts a row for the fixture's description with the given name and path, bound as
        // parameters.
        exec(QStringLiteral("INSERT INTO Tbl_Images_Desc_Ricambi (ID_DESCRIZIONE_RICAMBI, Images, "
                            "Percorso) VALUES (?, ?, ?)"),
            {m_olio, title, path});
        // The new row's id is taken as the highest id in the table after the insert.
        return scalar(QStringLiteral("SELECT max(ID_IMAGES_DC) FROM Tbl_Images_Desc_Ricambi"))
            .toInt();
    }

    // Writes a one-colour JPEG of that name and size in the picture folder and stores a row
    // pointing at it.
    int addPicture(const QString &title, QSize size = QSize(400, 300)) const
    {
        return addRow(title, makePicture(title, size));
    }

    static int pictureCount()
    {
        return scalar(QStringLiteral("SELECT count(*) FROM Tbl_Images_Desc_Ricambi")).toInt();
    }

    // Ids come back in ascending order, so tests can compare them with a fixed list.
    static QList<int> pictureIds()
    {
        QList<int> ids;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT ID_IMAGES_DC FROM Tbl_Images_Desc_Ricambi ORDER BY 1"));
        for (; !rs.eof(); rs.moveNext())
            ids << rs.field(0).value().toInt();
        return ids;
    }

    // Joined as "description id|name|path", the form loadPicture compares against; a missing id
    // gives the scalar helper's result for no row.
    static QString rowText(int id)
    {
        return scalar(
            QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI || '|' || Images || '|' || "
                           "Percorso FROM Tbl_Images_Desc_Ricambi WHERE ID_IMAGES_DC = ?"),
            {id})
            .toString();
    }

    // Opens Form2 as the shell does, then picks the category before the description, the order a
    // user chooses them in.
    Form2 &openOlio()
    {
        app_shell::ShowInWorkArea(QString::fromLatin1(Form2::Name));
        Form2 &f = ui::form<Form2>();
        choose(f.List1, QStringLiteral("Filtri"));
        choose(f.List2, QStringLiteral("Filtro olio"));
        return f;
    }

    // Owns the picture folder and the database state for one test; it is created in init and
    // released in cleanup.
    std::unique_ptr<cataloguesupport::CatalogueFixture> m_fixture;
    // Ids returned by addCategory and addDescription in init; m_olio is the description every
    // picture row is attached to.
    int m_filtri = 0;
    int m_olio = 0;
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
