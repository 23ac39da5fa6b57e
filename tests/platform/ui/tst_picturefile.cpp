// The picture-file dialog of the window layer and the rule that fits a picture in a box.
#include "testsupport.h"

#include <ui/controls.h>
#include <ui/geometry.h>
#include <ui/picturefile.h>
#include <ui/picturefit.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

using testsupport::ProgramFolder;

class TestPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void settingsAreSetAfreshForEveryChoice();
    void choiceGivesFullPathAndTitle_data();
    void choiceGivesFullPathAndTitle();
    void filtersMatchInAnyCase_data();
    void filtersMatchInAnyCase();
    void fitKeepsTheRatioAndNeverEnlarges_data();
    void fitKeepsTheRatioAndNeverEnlarges();
    void fittedSizeFollowsTheTwips_data();
    void fittedSizeFollowsTheTwips();
};

void TestPictureFile::settingsAreSetAfreshForEveryChoice()
{
    ProgramFolder folder;
    ui::ScriptedFileDialogScope dialog;
    QVERIFY(!ui::PickPictureFile(QStringLiteral("/x/old.jpg")));
    QVERIFY(!ui::PickPictureFile(QString()));
    QCOMPARE(dialog->shown().size(), 2);
    const ui::PictureFileSettings first = dialog->shown().at(0);
    QCOMPARE(first.title, QStringLiteral("Selezionare il file da aprire"));
    QCOMPARE(first.filter,
        QStringLiteral("JPG (Formato File JPEG)|*.Jpg|BMP (Bitmap Windows OS/2)|*.Bmp|"
                       "GIF (GRAFIC FILES)|*.Gif"));
    QCOMPARE(first.filterIndex, 1);
    QCOMPARE(first.defaultExt, QStringLiteral("Jpg"));
    QCOMPARE(first.flags, 0x900C);
    QCOMPARE(first.initialFile, QStringLiteral("/x/old.jpg"));
    QCOMPARE(first.initialFolder, folder.path() + QDir::separator());
    QCOMPARE(dialog->shown().at(1).initialFile, QString());
}

void TestPictureFile::choiceGivesFullPathAndTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("jpg in lower case") << "a.jpg" << true << true;
    QTest::newRow("bmp in upper case") << "B.BMP" << true << true;
    QTest::newRow("gif") << "c.Gif" << true << true;
    QTest::newRow("not a picture type") << "d.png" << true << false;
    QTest::newRow("missing file") << "e.jpg" << false << false;
}

void TestPictureFile::choiceGivesFullPathAndTitle()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    QFETCH(bool, chosen);
    ProgramFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("foto"));
    const QString path = folder.path() + QStringLiteral("/foto/") + name;
    if (create) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    ui::ScriptedFileDialogScope dialog;
    dialog->answer(path);
    const std::optional<ui::PickedFile> picked = ui::PickPictureFile(QString());
    QCOMPARE(picked.has_value(), chosen);
    if (chosen) {
        QCOMPARE(picked->path, path);
        QCOMPARE(picked->title, name);
    }
}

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
    QVERIFY(qAbs(ui::geometry(&picture).width - width) < 0.01);
    QVERIFY(qAbs(ui::geometry(&picture).height - height) < 0.01);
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
    QTest::newRow("small square, unstretched") << 100.0 << 100.0 << 100.0 << 100.0 << false;
    QTest::newRow("the box's own proportions") << 3390.0 << 2430.0 << 1695.0 << 1215.0 << true;
    QTest::newRow("tall") << 2000.0 << 3000.0 << 810.0 << 1215.0 << true;
    QTest::newRow("wide") << 3000.0 << 1500.0 << 1695.0 << 847.5 << true;
}

void TestPictureFile::fittedSizeFollowsTheTwips()
{
    QFETCH(double, naturalWidth);
    QFETCH(double, naturalHeight);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, stretch);
    const ui::FittedSize size = ui::fittedSize(naturalWidth, naturalHeight, 1695, 1215);
    QVERIFY2(qAbs(size.width - width) < 0.01 && qAbs(size.height - height) < 0.01,
        qPrintable(QStringLiteral("%1 x %2").arg(size.width).arg(size.height)));
    QCOMPARE(size.stretch, stretch);
}

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
