// The picture-file dialog of the window layer and the rule that fits a picture in a box.
#include "picturesupport.h"
#include "testsupport.h"

#include <ui/controls.h>
#include <ui/geometry.h>
#include <ui/picturefile.h>
#include <ui/picturefit.h>
#include <ui/procedures.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using testsupport::ProgramFolder;

namespace {

// Typed key by key as on an Italian keyboard: an accented letter is a key of its own.
void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(
                QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

} // namespace

// Each private slot runs as one test in the order declared, and a slot ending in "_data" supplies
// the rows its namesake is run once for, read back there with QFETCH.
class TestPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void settingsAreSetAfreshForEveryChoice();
    void choiceGivesFullPathAndTitle_data();
    void choiceGivesFullPathAndTitle();
    void desktopDialogTakesAnyTypedFile_data();
    void desktopDialogTakesAnyTypedFile();
    void typedNameTakesTheDefaultExtension_data();
    void typedNameTakesTheDefaultExtension();
    void filtersMatchInAnyCase_data();
    void filtersMatchInAnyCase();
    void fitKeepsTheRatioAndNeverEnlarges_data();
    void fitKeepsTheRatioAndNeverEnlarges();
    void fittedSizeFollowsTheTwips_data();
    void fittedSizeFollowsTheTwips();
    void largePictureShowsDecodedAtItsShownSize_data();
    void largePictureShowsDecodedAtItsShownSize();
    void pictureThatCannotDecodeReducedShows();
    void pictureShowsInThumbnailAndLargeView_data();
    void pictureShowsInThumbnailAndLargeView();
    void anyPictureFormatShows_data();
    void anyPictureFormatShows();
    void fileThatCannotShowIsTold_data();
    void fileThatCannotShowIsTold();
};

void TestPictureFile::settingsAreSetAfreshForEveryChoice()
{
    ProgramFolder folder;
    ui::ScriptedFileDialogScope dialog;
    // The scripted dialog is given no answer, so both calls come back empty; the scope keeps the
    // settings of every dialog shown, two here, one per call.
    QVERIFY(!ui::PickPictureFile(QStringLiteral("/x/old.jpg")));
    QVERIFY(!ui::PickPictureFile(QString()));
    QCOMPARE(dialog->shown().size(), 2);
    const ui::PictureFileSettings first = dialog->shown().at(0);
    QCOMPARE(first.title, QStringLiteral("Selezionare il file da aprire"));
    QCOMPARE(first.filter,
        QStringLiteral("JPG (Formato File JPEG)|*.Jpg|BMP (Bitmap Windows OS/2)|*.Bmp|"
                       "GIF (GRAFIC FILES)|*.Gif"));
    // A filter index of 1 is the first pair of the filter string, the JPG entry, which the desktop
    // dialog test sees selected.
    QCOMPARE(first.filterIndex, 1);
    QCOMPARE(first.defaultExt, QStringLiteral("Jpg"));
    QCOMPARE(first.flags, 0x900C);
    QCOMPARE(first.initialFile, QStringLiteral("/x/old.jpg"));
    // The dialog starts in the program folder, given with a trailing separator.
    QCOMPARE(first.initialFolder, folder.path() + QDir::separator());
    // The second call passed an empty name and its dialog shows none, so the "/x/old.jpg" of the
    // first call is not carried over.
    QCOMPARE(dialog->shown().at(1).initialFile, QString());
}

// Every name that exists is taken whatever its extension, even a text file or a name without one;
// only the row whose file is never created is refused.
void TestPictureFile::choiceGivesFullPathAndTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("jpg in lower case") << "a.jpg" << true << true;
    QTest::newRow("bmp in upper case") << "B.BMP" << true << true;
    QTest::newRow("gif") << "c.Gif" << true << true;
    QTest::newRow("another picture type") << "d.png" << true << true;
    QTest::newRow("no picture at all") << "leggimi.txt" << true << true;
    QTest::newRow("no extension") << "foto" << true << true;
    QTest::newRow("missing file") << "e.jpg" << false << false;
}

void TestPictureFile::choiceGivesFullPathAndTitle()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    QFETCH(bool, chosen);
    ProgramFolder folder;
    // The file goes in a subfolder so the picked title can be told apart from the full path.
    QDir(folder.path()).mkdir(QStringLiteral("foto"));
    const QString path = folder.path() + QStringLiteral("/foto/") + name;
    if (create) {
        QFile file(path);
        // Opening for writing creates the file empty; it closes when the block ends, before the
        // dialog is shown.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    ui::ScriptedFileDialogScope dialog;
    dialog->answer(path);
    const std::optional<ui::PickedFile> picked = ui::PickPictureFile(QString());
    QCOMPARE(picked.has_value(), chosen);
    if (chosen) {
        QCOMPARE(picked->path, path);
        // The title is the bare file name, e.g. "B.BMP" for ".../foto/B.BMP", while the path keeps
        // the folder.
        QCOMPARE(picked->title, name);
    }
}

void TestPictureFile::desktopDialogTakesAnyTypedFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("another picture type") << "d.png"
                                          << "d.png";
    QTest::newRow("no picture at all") << "leggimi.txt"
                                       << "leggimi.txt";
    QTest::newRow("no extension") << "foto"
                                  << "foto";
    QTest::newRow("the default extension added") << "g"
                                                 << "g.Jpg";
}

// The desktop's dialog as the user sees it: the entries read as their descriptions, and a
// name typed into it is taken whatever its extension, the default one added only to a
// name that names no file.
void TestPictureFile::desktopDialogTakesAnyTypedFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    ProgramFolder folder;
    // "g" is not created but "g.Jpg" is, so the typed "g" can only resolve by adding the default
    // extension; "foto" exists as it stands and is taken as typed.
    for (const char *name : {"d.png", "leggimi.txt", "foto", "g.Jpg"}) {
        QFile file(folder.file(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList entries;
    QString selectedEntry;
    bool typedIn = false;
    // The dialog runs modally before PickPictureFile returns, so the test acts from a timer inside
    // its event loop; the lambda holds itself by reference so it can schedule itself again every
    // 20 ms until the modal QFileDialog is up.
    std::function<void()> answer = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, answer);
            return;
        }
        // These object names are those of the widgets in Qt's own widget-based QFileDialog; if
        // none is found the entries stay empty and the comparison below fails.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; types && i < types->count(); ++i)
            entries << types->itemText(i);
        // Read before typing, so it shows the entry the dialog opened on, not one changed by the
        // name.
        selectedEntry = types ? types->currentText() : QString();
        // Whatever the dialog makes of the name, it does not stay open, nor any box it
        // raises (set first: a box raised on Return holds the keystroke until it closes).
        QTimer::singleShot(300, dialog, [dialog] {
            if (QWidget *box = QApplication::activeModalWidget(); box && box != dialog)
                box->close();
            dialog->reject();
        });
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name) {
            name->setText(typed);
            // Return in the name box confirms; once the dialog accepts, PickPictureFile returns
            // with the choice checked below.
            QTest::keyClick(name, Qt::Key_Return);
            typedIn = true;
        }
    };
    QTimer::singleShot(0, answer);
    const std::optional<ui::PickedFile> picked = ui::PickPictureFile(QString());
    // Fails if the name box was never found, so a dialog that was only rejected by the timer
    // cannot pass as a choice.
    QVERIFY(typedIn);
    // Each description and pattern pair of the settings' filter string shows as its description
    // alone, in the same order.
    QCOMPARE(entries,
        QStringList(
            {"JPG (Formato File JPEG)", "BMP (Bitmap Windows OS/2)", "GIF (GRAFIC FILES)"}));
    QCOMPARE(selectedEntry, QStringLiteral("JPG (Formato File JPEG)"));
    QVERIFY(picked.has_value());
    QCOMPARE(picked->path, folder.file(chosen));
    QCOMPARE(picked->title, chosen);
}

void TestPictureFile::typedNameTakesTheDefaultExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen"); // empty: refused, the dialog stays open
    const struct
    {
        const char *row;
        QString typed;
        QString chosen;
    } cases[] = {
        {"lower-case extension", QStringLiteral("foto"), QStringLiteral("foto.jpg")},
        {"upper-case extension", QStringLiteral("upper"), QStringLiteral("upper.JPG")},
        {"the name as typed comes first", QStringLiteral("nota"), QStringLiteral("nota")},
        {"neither", QStringLiteral("manca"), QString()},
        {"another extension only", QStringLiteral("schema"), QString()},
        {"quote, percent and accent", QStringLiteral("d'Aprile 50% più"),
            QStringLiteral("d'Aprile 50% più.jpg")},
    };
    // Every case runs twice; the row tag ends in "Return" or "button", which the test reads back
    // to pick how to confirm.
    for (const auto &c : cases) {
        QTest::addRow("%s, Return", c.row) << c.typed << c.chosen;
        QTest::addRow("%s, button", c.row) << c.typed << c.chosen;
    }
}

// A name typed without its extension, as the user types it once the folder is listed, and
// confirmed with Return in the name box or with the dialog's button: the file of that name
// with the default extension, in any case, is the choice; a name that names no file that
// way is refused by the dialog, which stays open.
void TestPictureFile::typedNameTakesTheDefaultExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    // The way of confirming comes from the row tag, since both rows of a case carry the same data.
    const bool byButton = QString::fromLatin1(QTest::currentDataTag()).endsWith(u"button");
    ui::installItalianTranslation();
    ProgramFolder folder;
    // Four of these match *.Jpg in any case: foto.jpg, upper.JPG, nota.jpg and the accented name.
    // "nota" exists beside nota.jpg, so typed alone it names a file and is taken as typed;
    // "schema" exists only as schema.bmp, so with the Jpg default it names nothing and is refused.
    const QStringList files = {QStringLiteral("foto.jpg"), QStringLiteral("upper.JPG"),
        QStringLiteral("nota"), QStringLiteral("nota.jpg"), QStringLiteral("schema.bmp"),
        QStringLiteral("d'Aprile 50% più.jpg")};
    for (const QString &name : files) {
        QFile file(folder.file(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The pictures the first entry lists.
    const int listed = 4;

    // A message box raised by the dialog would block its loop, so this timer closes any modal box
    // every 20 ms and keeps its text for the check at the end.
    QString refusal;
    QTimer boxes;
    boxes.setInterval(20);
    connect(&boxes, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            refusal = box->text();
            box->close();
        }
    });
    boxes.start();
    int shownRows = -1;
    QString typedIn;
    bool openEnabled = false;
    bool stayedOpen = false;
    std::function<void()> answer = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, answer);
            return;
        }
        // "listView" is the folder list of the widget-based QFileDialog; its row count under the
        // root index is the number of files the selected filter shows.
        auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (list && name && buttons) {
            // The folder is read in the background: the user types once it is listed.
            (void)QTest::qWaitFor(
                [&] { return list->model()->rowCount(list->rootIndex()) == listed; });
            shownRows = list->model()->rowCount(list->rootIndex());
            // The click gives the name box focus, as a user would before typing.
            QTest::mouseClick(name, Qt::LeftButton);
            // Typed key by key, so the accented letter of the last case goes in as its own key
            // event rather than as pasted text.
            typeKeys(name, typed);
            typedIn = name->text();
            QPushButton *open = buttons->button(QDialogButtonBox::Open);
            // Read before confirming: for a refused name the Open button is disabled, so clicking
            // it does nothing and no box is raised.
            openEnabled = open->isEnabled();
            if (byButton)
                QTest::mouseClick(open, Qt::LeftButton);
            else
                QTest::keyClick(name, Qt::Key_Return);
        }
        // An accepted dialog is hidden by now; one still visible is rejected so that
        // PickPictureFile returns with no choice.
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->reject();
    };
    QTimer::singleShot(0, answer);
    const std::optional<ui::PickedFile> picked = ui::PickPictureFile(QString());
    QCOMPARE(shownRows, listed);
    QCOMPARE(typedIn, typed);
    if (chosen.isEmpty()) {
        // Refused as any name of no file: the button stays disabled, and Return tells why.
        QVERIFY(!openEnabled);
        QVERIFY(stayedOpen);
        // Only Return raises the refusal box; a click on the disabled button raises none.
        if (!byButton)
            QVERIFY2(refusal.contains(QStringLiteral("File non trovato")), qPrintable(refusal));
        QVERIFY(!picked.has_value());
        return;
    }
    // An accepted name must raise no box at all; the recorded text is printed if one did appear.
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    QVERIFY(!stayedOpen);
    QVERIFY(openEnabled);
    QVERIFY(picked.has_value());
    QCOMPARE(picked->path, folder.file(chosen));
    QCOMPARE(picked->title, chosen);
}

// A pattern may hold several globs joined by ';', and a file name matches whatever the case of its
// extension.
void TestPictureFile::filtersMatchInAnyCase_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passes");
    QTest::newRow("lower") << "*.Jpg"
                           << "a.jpg" << true;
    QTest::newRow("upper") << "*.Jpg"
                           << "A.JPG" << true;
    QTest::newRow("other type") << "*.Jpg"
                                << "a.gif" << false;
    QTest::newRow("several") << "*.Bmp;*.Gif"
                             << "x.GIF" << true;
}

void TestPictureFile::filtersMatchInAnyCase()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, passes);
    QCOMPARE(ui::filterMatches(pattern, name), passes);
}

// 600 x 400 has ratio 1.5; the box width gives 1695 / 1.5 = 1130, which fits under 1335, so 1695 x
// 1130. 400 x 600 is bound by the height instead: 1335 x 400 / 600 = 890. 60 x 40 is expected at
// 900 x 600 twips, already inside the box, so it is kept as is and not stretched.
void TestPictureFile::fitKeepsTheRatioAndNeverEnlarges_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<double>("boxWidth");
    QTest::addColumn<double>("boxHeight");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("stretch");
    QTest::newRow("wide in a taller box")
        << QSize(600, 400) << 1695.0 << 1335.0 << 1695.0 << 1130.0 << true;
    QTest::newRow("tall in a wider box")
        << QSize(400, 600) << 1695.0 << 1335.0 << 890.0 << 1335.0 << true;
    QTest::newRow("smaller than the box")
        << QSize(60, 40) << 1695.0 << 1335.0 << 900.0 << 600.0 << false;
}

void TestPictureFile::fitKeepsTheRatioAndNeverEnlarges()
{
    QFETCH(QSize, pixels);
    QFETCH(double, boxWidth);
    QFETCH(double, boxHeight);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, stretch);
    QWidget parent;
    ui::PictureBox picture(&parent, QStringLiteral("Image1"), 0, 0, 100, 100, true);
    ui::fitPicture(&picture, boxWidth, boxHeight);
    QCOMPARE(ui::geometry(&picture).width, 100.0); // no picture, no fit
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    picture.setPicture(QPixmap::fromImage(image));
    ui::fitPicture(&picture, boxWidth, boxHeight);
    // Sizes are doubles worked out by division, so they are compared within a hundredth of a twip.
    QVERIFY(qAbs(ui::geometry(&picture).width - width) < 0.01);
    QVERIFY(qAbs(ui::geometry(&picture).height - height) < 0.01);
    // Stretch is on only when the picture was shrunk to the box.
    QCOMPARE(picture.stretch(), stretch);
}

// Natural sizes in twips that are no whole pixels, in the designed thumbnail box.
void TestPictureFile::fittedSizeFollowsTheTwips_data()
{
    QTest::addColumn<double>("naturalWidth");
    QTest::addColumn<double>("naturalHeight");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("stretch");
    // The box here is 1695 x 1215, so 100 x 100 already fits and keeps its natural size.
    QTest::newRow("small square, unstretched") << 100.0 << 100.0 << 100.0 << 100.0 << false;
    // Exactly twice the box each way: both sides halve to 1695 x 1215.
    QTest::newRow("the box's own proportions") << 3390.0 << 2430.0 << 1695.0 << 1215.0 << true;
    // Bound by the height: the scale 1215 / 3000 = 0.405 gives a width of 2000 x 0.405 = 810.
    QTest::newRow("tall") << 2000.0 << 3000.0 << 810.0 << 1215.0 << true;
    // Bound by the width: the scale 1695 / 3000 = 0.565 gives a height of 1500 x 0.565 = 847.5.
    QTest::newRow("wide") << 3000.0 << 1500.0 << 1695.0 << 847.5 << true;
}

void TestPictureFile::fittedSizeFollowsTheTwips()
{
    QFETCH(double, naturalWidth);
    QFETCH(double, naturalHeight);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, stretch);
    // The box is 1695 x 1215 here, not the 1695 x 1335 the other tests use.
    const ui::FittedSize size = ui::fittedSize(naturalWidth, naturalHeight, 1695, 1215);
    QVERIFY2(qAbs(size.width - width) < 0.01 && qAbs(size.height - height) < 0.01,
        qPrintable(QStringLiteral("%1 x %2").arg(size.width).arg(size.height)));
    QCOMPARE(size.stretch, stretch);
}

// A camera photo or a scan above what the image reader decodes whole: it shows, fitted, and
// what is kept of it is the size it is shown at.
void TestPictureFile::largePictureShowsDecodedAtItsShownSize_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("boxWidth");
    QTest::addColumn<double>("boxHeight");
    QTest::newRow("8000 x 6000 in a thumbnail box")
        << QSize(8000, 6000) << QColor(200, 40, 30) << 1695.0 << 1335.0;
    QTest::newRow("8000 x 6000 in a large box")
        << QSize(8000, 6000) << QColor(200, 40, 30) << 6775.0 << 5695.0;
    QTest::newRow("8000 x 8000 in a thumbnail box")
        << QSize(8000, 8000) << QColor(20, 160, 60) << 1695.0 << 1335.0;
    QTest::newRow("8000 x 8000 in a large box")
        << QSize(8000, 8000) << QColor(20, 160, 60) << 6775.0 << 5695.0;
}

void TestPictureFile::largePictureShowsDecodedAtItsShownSize()
{
    QFETCH(QSize, pixels);
    QFETCH(QColor, colour);
    QFETCH(double, boxWidth);
    QFETCH(double, boxHeight);
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("foto.jpg"));
    QVERIFY(picturesupport::writeOneColourJpeg(path, pixels, colour));
    QWidget window;
    // Sized in pixels to hold the box being tested plus a 20-pixel margin, so the large box is
    // fully painted.
    window.resize(ui::toPixels(boxWidth) + 20, ui::toPixels(boxHeight) + 20);
    // Created at thumbnail size whatever the row; fitPicture then sets the box's size.
    ui::PictureBox picture(&window, QStringLiteral("Image1"), 0, 0, 1695, 1335);
    window.show();

    QVERIFY(picture.loadPicture(path));
    QVERIFY(picture.hasPicture());
    // The picture's full pixel size is known even though it is never decoded whole.
    QCOMPARE(picture.pictureSize(), pixels);
    ui::fitPicture(&picture, boxWidth, boxHeight);
    // Worked out by the same rule from the pixel size in twips, so the box's size must equal it
    // exactly.
    const ui::FittedSize fitted = ui::fittedSize(
        ui::toTwips(pixels.width()), ui::toTwips(pixels.height()), boxWidth, boxHeight);
    // 8000 pixels exceed both boxes, so every row shrinks the picture.
    QVERIFY(fitted.stretch);
    QCOMPARE(ui::geometry(&picture).width, fitted.width);
    QCOMPARE(ui::geometry(&picture).height, fitted.height);
    const QColor shown = picturesupport::paintedColour(&picture);
    QVERIFY2(picturesupport::nearColour(shown, colour), qPrintable(shown.name()));
    // After painting, the decoded image held is no larger than the box in device pixels and not
    // empty, so the full 8000-pixel image is not what is kept.
    const QSize kept = picture.decodedSize();
    const QSize box = picture.size() * picture.devicePixelRatioF();
    QVERIFY2(kept.width() <= box.width() && kept.height() <= box.height() && !kept.isEmpty(),
        qPrintable(QStringLiteral("%1 x %2 kept for %3 x %4")
                       .arg(kept.width())
                       .arg(kept.height())
                       .arg(box.width())
                       .arg(box.height())));
}

// A format that decodes only whole is let past the reader's limit for that one picture;
// the limit, here lowered so that a small picture passes it, is back afterwards.
void TestPictureFile::pictureThatCannotDecodeReducedShows()
{
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("scansione.png"));
    const QColor colour(20, 160, 60);
    QImage image(2000, 1500, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
    // The allocation limit is in megabytes; 2000 x 1500 at 4 bytes a pixel is about 12 MB, above
    // 4, so the plain read below fails.
    const int limit = QImageReader::allocationLimit();
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    QImageReader::setAllocationLimit(4);
    QVERIFY(QImageReader(path).read().isNull());

    QWidget window;
    window.resize(200, 200);
    ui::PictureBox picture(&window, QStringLiteral("Image4"), 0, 0, 1695, 1335);
    window.show();
    QVERIFY(picture.loadPicture(path));
    QCOMPARE(picture.pictureSize(), QSize(2000, 1500));
    ui::fitPicture(&picture, 1695, 1335);
    const QColor shown = picturesupport::paintedColour(&picture);
    QVERIFY2(picturesupport::nearColour(shown, colour), qPrintable(shown.name()));
    // The picture is kept at the box's size in device pixels, not at its full 2000 x 1500.
    QCOMPARE(picture.decodedSize(), picture.size() * picture.devicePixelRatioF());
    // The loader lets the limit past for this picture only: the lowered value of 4 is back once
    // the load is done.
    QCOMPARE(QImageReader::allocationLimit(), 4);
}

// Which writer makes the test file: the JPEG helper, QImage's BMP writer, or one of the helper's
// PNG kinds.
enum class Written { Jpeg, Bmp, Png, InterlacedPng, WidePng, GreyPng };
Q_DECLARE_METATYPE(Written)

void TestPictureFile::pictureShowsInThumbnailAndLargeView_data()
{
    QTest::addColumn<Written>("written");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("decodedWhole");
    QTest::newRow("JPEG 8000 x 6000") << Written::Jpeg << QSize(8000, 6000) << false;
    QTest::newRow("PNG 10000 x 8000") << Written::Png << QSize(10000, 8000) << false;
    QTest::newRow("BMP 1600 x 1200") << Written::Bmp << QSize(1600, 1200) << true;
    QTest::newRow("interlaced PNG 10000 x 8000")
        << Written::InterlacedPng << QSize(10000, 8000) << true;
    QTest::newRow("PNG 8000 x 6000, 16 bits a channel")
        << Written::WidePng << QSize(8000, 6000) << true;
    QTest::newRow("grey PNG 8000 x 6000, 16 bits") << Written::GreyPng << QSize(8000, 6000) << true;
}

// The thumbnail and the large view of one window given the same file. A picture above the
// reader's limit shows, whatever its format, also from a PNG whose reader says it decodes
// reduced but needs the whole picture first. One that must be decoded whole is decoded once,
// for the first box painted, and the other box gets its own size of it from that decode; a
// JPEG, or a PNG the reader does reduce, is decoded at each box's size as it is painted.
void TestPictureFile::pictureShowsInThumbnailAndLargeView()
{
    QFETCH(Written, written);
    QFETCH(QSize, pixels);
    QFETCH(bool, decodedWhole);
    ProgramFolder folder;
    // No extension, so the boxes can only go by the file's content.
    const QString path = folder.file(QStringLiteral("foto"));
    const QColor red(200, 40, 30);
    // A grey PNG keeps only the grey of red, so that grey is the colour expected on screen.
    const QColor colour = written == Written::GreyPng ? picturesupport::greyOf(red) : red;
    switch (written) {
    case Written::Jpeg:
        QVERIFY(picturesupport::writeOneColourJpeg(path, pixels, colour));
        break;
    case Written::Bmp: {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(path, "BMP"));
        break;
    }
    case Written::Png:
    case Written::InterlacedPng:
    case Written::WidePng:
    case Written::GreyPng: {
        const picturesupport::PngKind kind = written == Written::Png
            ? picturesupport::PngKind::Plain
            : written == Written::InterlacedPng ? picturesupport::PngKind::Interlaced
            : written == Written::WidePng       ? picturesupport::PngKind::SixteenBits
                                                : picturesupport::PngKind::SixteenBitsGrey;
        QVERIFY(picturesupport::writeOneColourPng(path, pixels, colour, kind));
        // One colour compresses well, so even 10000 x 8000 stays under 4 MiB (4194304 bytes) on
        // disk.
        QVERIFY(QFileInfo(path).size() < 4 * 1024 * 1024);
        // Asked for a reduced size, the reader refuses the two kinds it decodes whole.
        QImageReader reader(path);
        QCOMPARE(reader.size(), pixels);
        // A scaled read of 100 x 80 yields nothing for the kinds decoded whole and an image for
        // the others.
        reader.setScaledSize(QSize(100, 80));
        QCOMPARE(reader.read().isNull(), decodedWhole);
        break;
    }
    }
    const int limit = QImageReader::allocationLimit();

    QWidget window;
    // Large enough in pixels for the large box plus a 20-pixel margin, so both boxes paint in
    // full.
    window.resize(ui::toPixels(6775) + 20, ui::toPixels(5695) + 20);
    ui::PictureBox thumbnail(&window, QStringLiteral("Image4"), 0, 0, 1695, 1335);
    ui::PictureBox large(&window, QStringLiteral("Image2"), 0, 0, 6775, 5695);
    window.show();
    // Both boxes load the same file and report its full pixel size before either is painted.
    for (ui::PictureBox *box : {&thumbnail, &large}) {
        QVERIFY(box->loadPicture(path));
        QCOMPARE(box->pictureSize(), pixels);
    }
    ui::fitPicture(&thumbnail, 1695, 1335);
    ui::fitPicture(&large, 6775, 5695);
    QVERIFY(thumbnail.stretch() && large.stretch());
    // Nothing is decoded until a box is painted.
    QVERIFY(large.decodedSize().isEmpty());

    QColor shown = picturesupport::paintedColour(&thumbnail);
    QVERIFY2(picturesupport::nearColour(shown, colour), qPrintable(shown.name()));
    QCOMPARE(thumbnail.decodedSize(), thumbnail.size() * thumbnail.devicePixelRatioF());
    // A picture decoded whole is decoded once, for the thumbnail, and the large box already has
    // its own size from that decode; otherwise it stays empty until it is painted itself.
    if (decodedWhole)
        QCOMPARE(large.decodedSize(), large.size() * large.devicePixelRatioF());
    else
        QVERIFY(large.decodedSize().isEmpty());
    shown = picturesupport::paintedColour(&large);
    QVERIFY2(picturesupport::nearColour(shown, colour), qPrintable(shown.name()));
    // Once painted, the large box holds its picture at its own size in device pixels, whichever
    // way it got it.
    QCOMPARE(large.decodedSize(), large.size() * large.devicePixelRatioF());
    QCOMPARE(QImageReader::allocationLimit(), limit);
}

void TestPictureFile::anyPictureFormatShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format"); // how it is written; empty: the bytes below
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shows");
    QTest::newRow("png") << "a.png" << QByteArray("PNG") << QByteArray() << true;
    QTest::newRow("bmp") << "a.bmp" << QByteArray("BMP") << QByteArray() << true;
    QTest::newRow("ppm") << "a.ppm" << QByteArray("PPM") << QByteArray() << true;
    QTest::newRow("xpm") << "a.xpm" << QByteArray("XPM") << QByteArray() << true;
    // Written as raw bytes, with the length given so the embedded zero bytes are kept.
    QTest::newRow("gif") << "a.gif" << QByteArray()
                         << QByteArray("GIF89a\x01\0\x01\0\x80\0\0\xC8\x28\x1E\0\0\0,\0\0\0\0"
                                       "\x01\0\x01\0\0\x02\x02\x44\x01\0;",
                                35)
                         << true;
    // Saved as JPEG under a .png name: the reader goes by the content, so it still shows.
    QTest::newRow("jpeg named .png") << "b.png" << QByteArray("JPG") << QByteArray() << true;
    QTest::newRow("text") << "leggimi.txt" << QByteArray() << QByteArray("non sono un'immagine\r\n")
                          << false;
    QTest::newRow("text named .jpg") << "finta.jpg" << QByteArray() << QByteArray("JFIF?") << false;
    QTest::newRow("empty file") << "vuota.jpg" << QByteArray() << QByteArray() << false;
}

// Whatever its format and name, a file Qt's image reader reads shows; any other file shows
// nothing and raises nothing.
void TestPictureFile::anyPictureFormatShows()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shows);
    ProgramFolder folder;
    const QString path = folder.file(name);
    const QColor colour(200, 40, 30);
    // An empty format writes the raw bytes as they are; otherwise a 40 x 30 picture of one colour
    // is saved in that format.
    if (format.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    } else {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(path, format.constData()));
    }
    QWidget window;
    window.resize(200, 200);
    ui::PictureBox picture(&window, QStringLiteral("Image1"), 0, 0, 1695, 1335);
    window.show();
    // A file that cannot be read gives false and leaves no picture, with no error raised.
    QCOMPARE(picture.loadPicture(path), shows);
    QCOMPARE(picture.hasPicture(), shows);
    ui::fitPicture(&picture, 1695, 1335);
    if (shows) {
        // Both picture sizes fit inside the box, so none is stretched and the width is the natural
        // one: 40 pixels in twips, or 1 pixel for the raw GIF row.
        QVERIFY(!picture.stretch());
        QCOMPARE(ui::geometry(&picture).width, ui::toTwips(format.isEmpty() ? 1 : 40));
        const QImage painted = picture.grab().toImage();
        // The top-left pixel is compared only as near the colour, since a JPEG does not keep it
        // exactly.
        const QColor shown = painted.pixelColor(0, 0);
        QVERIFY2(picturesupport::nearColour(shown, colour), qPrintable(shown.name()));
    } else {
        // With no picture the box keeps the width it was created with.
        QCOMPARE(ui::geometry(&picture).width, 1695.0);
    }
}

// What is written at the path before it is judged: nothing, text, an empty file, a small JPEG or
// PNG, or a JPEG too large for the reader to decode whole.
enum class Content { None, Text, Empty, Jpeg, Png, HugeJpeg };
Q_DECLARE_METATYPE(Content)

void TestPictureFile::fileThatCannotShowIsTold_data()
{
    QTest::addColumn<QString>("name"); // under the program folder, unless a Windows path
    QTest::addColumn<Content>("content");
    QTest::addColumn<int>("number"); // 0: nothing to tell
    QTest::addColumn<QString>("description"); // "%1": the path
    QTest::newRow("no path") << QString() << Content::None << 0 << QString();
    QTest::newRow("JPEG") << "a.jpg" << Content::Jpeg << 0 << QString();
    QTest::newRow("PNG named .jpg") << "png.jpg" << Content::Png << 0 << QString();
    QTest::newRow("JPEG named .bmp") << "jpeg.bmp" << Content::Jpeg << 0 << QString();
    QTest::newRow("10000 x 8000 photo, above the reader's limit")
        << "foto.jpg" << Content::HugeJpeg << 0 << QString();
    QTest::newRow("missing file") << "sparita.jpg" << Content::None << 53
                                  << "Impossibile trovare il file '%1'.";
    QTest::newRow("missing folder")
        << "sparita/foto.jpg" << Content::None << 76 << "Impossibile trovare il percorso '%1'.";
    QTest::newRow("Windows path") << "C:\\Foto\\a.jpg" << Content::None << 76
                                  << "Impossibile trovare il percorso '%1'.";
    QTest::newRow("text named .jpg")
        << "finta.jpg" << Content::Text << 481 << "Il file '%1' non è un'immagine valida.";
    QTest::newRow("empty file named .jpg")
        << "vuota.jpg" << Content::Empty << 481 << "Il file '%1' non è un'immagine valida.";
}

// A picture file is judged by what the image reader finds in its header, never by its name,
// and never by decoding it: a photo above what the reader decodes whole is a picture.
void TestPictureFile::fileThatCannotShowIsTold()
{
    QFETCH(QString, name);
    QFETCH(Content, content);
    QFETCH(int, number);
    QFETCH(QString, description);
    ProgramFolder folder;
    // An empty name and a path starting with "C:" are used as they stand; every other name is
    // placed in the program folder.
    const QString path
        = name.isEmpty() || name.startsWith(QStringLiteral("C:")) ? name : folder.file(name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 30));
    switch (content) {
    case Content::None:
        break;
    case Content::Text:
    case Content::Empty: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (content == Content::Text)
            file.write("non sono un'immagine\r\n");
        break;
    }
    case Content::Jpeg:
        QVERIFY(image.save(path, "JPG"));
        break;
    case Content::Png:
        QVERIFY(image.save(path, "PNG"));
        break;
    case Content::HugeJpeg:
        QVERIFY(picturesupport::writeOneColourJpeg(path, QSize(10000, 8000), Qt::darkCyan));
        QVERIFY(QImageReader(path).read().isNull());
        break;
    }
    const std::optional<ado::Error> error = ui::pictureFileError(path);
    if (number == 0) {
        // The error's text is printed if one comes where none is expected.
        QVERIFY2(!error, error ? qPrintable(error->text()) : "");
        return;
    }
    QVERIFY(error);
    // The test's int is widened to long to match the type number() returns.
    QCOMPARE(error->number(), long(number));
    QCOMPARE(error->description(), description.arg(path));
    // The text is the number, a space and the description, e.g. "53 Impossibile trovare il file
    // '<path>'." for a missing file.
    QCOMPARE(error->text(), QString::number(number) + QLatin1Char(' ') + description.arg(path));
}

// Creates the application object and runs every private slot of the test class.
QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
