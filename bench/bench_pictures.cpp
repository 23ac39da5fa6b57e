// Figures of a picture shown from its file: a camera photo of 10000 x 8000 pixels (80
// megapixels, above what the image reader decodes whole) given to a picture control by its
// path, fitted to the box of a window and painted, as the notes, descriptions, viewer and
// interventions windows show it; and pictures decoded only whole in the notes window's two
// boxes. Prints each figure beside its target.
#include "benchsupport.h"
#include "picturesupport.h"

#include <ui/controls.h>
#include <ui/geometry.h>
#include <ui/picturefit.h>

#include <QApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Medians of a few repetitions, each of at least a fifth of a second: a decode of a large
// picture takes a tenth to almost a second, and each round decodes afresh, so a repetition of
// the library's half a second would only repeat the same decodes.
constexpr int kRepetitions = 5;
constexpr double kMinSeconds = 0.2;
const QSize kPixels(10000, 8000);

// Photos at three JPEG qualities (the higher, the more data to decode), and one colour.
struct Picture
{
    const char *name;
    int quality; // 0: one colour
};
const Picture kPictures[]
    = {{"foto_q90.jpg", 90}, {"foto_q75.jpg", 75}, {"foto_q95.jpg", 95}, {"tinta_unita.jpg", 0}};

// Pictures the image reader decodes only whole: an interlaced PNG of the photo's size and
// a 6000 x 6000 scan saved as BMP.
const char *const kInterlacedPng = "tinta_unita_interlacciata.png";
const char *const kBmp = "scansione.bmp";
const QSize kBmpPixels(6000, 6000);

QString picturePath(const char *name)
{
    return benchsupport::g_folder->filePath(QString::fromLatin1(name));
}

void seed()
{
    for (const Picture &picture : kPictures) {
        const QString path = picturePath(picture.name);
        const bool written = picture.quality
            ? picturesupport::writePhotoJpeg(path, kPixels, picture.quality)
            : picturesupport::writeOneColourJpeg(path, kPixels, QColor(0, 128, 128));
        if (!written)
            std::printf("%s could not be written\n", picture.name);
        std::printf("%s: %d x %d, %.1f MB\n", picture.name, kPixels.width(), kPixels.height(),
            QFileInfo(path).size() / 1e6);
    }
    if (!picturesupport::writeOneColourPng(picturePath(kInterlacedPng), kPixels,
            QColor(0, 128, 128), picturesupport::PngKind::Interlaced))
        std::printf("%s could not be written\n", kInterlacedPng);
    QImage scan(kBmpPixels, QImage::Format_RGB32);
    scan.fill(QColor(0, 128, 128));
    if (!scan.save(picturePath(kBmp), "BMP"))
        std::printf("%s could not be written\n", kBmp);
}

// The boxes the windows fit a picture to, in twips.
struct Box
{
    const char *file;
    double width;
    double height;
};
const Box kBoxes[] = {
    {"foto_q90.jpg", 7365, 4670}, // the picture viewer
    {"foto_q90.jpg", 6775, 5695}, // the large view of the notes and interventions windows
    {"foto_q90.jpg", 1695, 1335}, // the notes window's thumbnail
    {"foto_q75.jpg", 7365, 4670},
    {"foto_q95.jpg", 7365, 4670},
    {"tinta_unita.jpg", 7365, 4670},
};

// Each round gives the path afresh, so the picture is read and decoded again.
void BM_PictureShows(benchmark::State &state)
{
    const Box &box = kBoxes[state.range(0)];
    const QString path = picturePath(box.file);
    QWidget window;
    window.resize(ui::toPixels(box.width) + 20, ui::toPixels(box.height) + 20);
    ui::PictureBox picture(&window, QStringLiteral("Image1"), 0, 0, 1695, 1335);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        picture.loadPicture(path);
        ui::fitPicture(&picture, box.width, box.height);
        picture.repaint();
        if (picture.decodedSize().isEmpty()) {
            state.SkipWithError("the picture did not show");
            break;
        }
    }
    const QSize kept = picture.decodedSize();
    state.counters["kept_px"] = double(kept.width()) * kept.height();
}
FIGURE(BM_PictureShows)
    ->DenseRange(0, int(std::size(kBoxes)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions);

// The notes window's thumbnail and large view given one picture by its path and both
// painted, as a note chosen shows them: a picture decoded only whole is decoded once for both.
const char *const kBothBoxes[] = {"foto_q90.jpg", kInterlacedPng, kBmp};

void BM_PictureShowsInBothBoxes(benchmark::State &state)
{
    const QString path = picturePath(kBothBoxes[state.range(0)]);
    QWidget window;
    window.resize(ui::toPixels(6775) + 20, ui::toPixels(5695) + 20);
    ui::PictureBox thumbnail(&window, QStringLiteral("Image4"), 0, 0, 1695, 1335);
    ui::PictureBox large(&window, QStringLiteral("Image2"), 0, 0, 6775, 5695);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        thumbnail.loadPicture(path);
        large.loadPicture(path);
        ui::fitPicture(&thumbnail, 1695, 1335);
        ui::fitPicture(&large, 6775, 5695);
        thumbnail.repaint();
        large.repaint();
        if (thumbnail.decodedSize().isEmpty() || large.decodedSize().isEmpty()) {
            state.SkipWithError("the picture did not show");
            break;
        }
    }
}
FIGURE(BM_PictureShowsInBothBoxes)
    ->DenseRange(0, int(std::size(kBothBoxes)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchsupport::TargetReporter reporter("A picture shown from its file",
        {
            {"BM_PictureShows/0", "photo, quality 90, in the picture viewer", 300},
            {"BM_PictureShows/1", "photo, quality 90, in the large view", 300},
            {"BM_PictureShows/2", "photo, quality 90, in the notes thumbnail", 300},
            {"BM_PictureShows/3", "photo, quality 75, in the picture viewer", 300},
            {"BM_PictureShows/4", "photo, quality 95, in the picture viewer", 300},
            {"BM_PictureShows/5", "one colour, in the picture viewer", 300},
            {"BM_PictureShowsInBothBoxes/0", "photo, quality 90, notes thumbnail + view", 0},
            {"BM_PictureShowsInBothBoxes/1", "interlaced PNG, notes thumbnail + view", 0},
            {"BM_PictureShowsInBothBoxes/2", "6000 x 6000 BMP, notes thumbnail + view", 0},
        });
    return benchsupport::runOnPlant(argc, argv, seed, reporter);
}
