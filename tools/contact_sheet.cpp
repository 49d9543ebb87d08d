/*
 * Draws the pictures of a vegetable list, with their captions, into one PNG for looking over by
 * eye. It enters the folder, reads the list there, paints a grid cell for each entry and writes
 * the sheet. A bad line or picture is reported and the work goes on; an unusable folder, a list
 * without entries or a failed write ends it. The result is 0 only if the sheet was written and
 * nothing was reported on the way.
 */
#include "tools/contact_sheet.h"

#include "pictures/picture_loader.h"
#include "quiz/picture_file_name.h"
#include "quiz/vegetable_list.h"
#include "tools/file_errors.h"
#include "tools/in_folder.h"
#include "tools/list_lines.h"
#include "tools/picture_render.h"
#include "tools/utf8_path.h"

#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace bilder {

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 10;
constexpr int kGap = 16;
constexpr int kLineHeight = 20;
constexpr int kCaptionLines = 3;
constexpr int kCellWidth = kPictureSize + kGap;
// From the top: the picture, 8 pixels of space, three text lines of 20, then the gap to the next
// row.
constexpr int kCellHeight = kPictureSize + 8 + kCaptionLines * kLineHeight + kGap;

} // namespace

int MakeContactSheet(const fs::path& folder, const fs::path& pngPath, std::ostream& out) {
    std::error_code error;
    // Made absolute before the folder is entered, as a relative path would afterwards be taken
    // from there. The list and pictures are opened by names that do not include the folder, so
    // they come after it.
    const fs::path png = fs::absolute(pngPath, error);
    if (!fs::is_directory(folder, error)) {
        out << PathUtf8(folder) << ": Diesen Ordner gibt es nicht.\n";
        return 1;
    }
    const TInFolder inFolder(folder);
    if (!inFolder.Entered()) {
        out << PathUtf8(folder)
            << ": Dieser Ordner lässt sich nicht öffnen: " << GermanReason(inFolder.Error())
            << ".\n";
        return 1;
    }
    const TListReading reading = ReadListLines(quiz::kVegetableListFile);
    for (const TProblem& p : reading.problems)
        out << Describe(p) << '\n';
    // Problems alone do not stop the sheet, but they still make the final result 1.
    if (!reading.opened || reading.entries.empty()) {
        out << "Keine Einträge, kein Blatt.\n";
        return 1;
    }
    const std::size_t count = std::min(reading.entries.size(), quiz::kVegetableCount);
    // Rounds up: 41 entries give 50 / 10 = 5 rows, 40 give 49 / 10 = 4. Fewer than ten entries
    // make the sheet narrower instead of leaving empty columns.
    const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
    const int columns = static_cast<int>(std::min<std::size_t>(count, kColumns));

    QImage sheet(kGap + columns * kCellWidth, kGap + rows * kCellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 232)); // a light grey, so that the white picture areas show
    QPainter painter(&sheet);
    // Text drawing needs a QGuiApplication, which the caller must have made. Sizes in pixels keep
    // the text in step with the 20-pixel lines whatever the image's resolution.
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setPixelSize(16);
    bold.setBold(true);
    QFont plain = bold;
    plain.setBold(false);

    int broken = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TListEntry& e = reading.entries[i];
        // Fills row by row: entry 23 lands in column 3 of row 2, both counted from 0.
        const int x = kGap + static_cast<int>(i % kColumns) * kCellWidth;
        const int y = kGap + static_cast<int>(i / kColumns) * kCellHeight;
        const QRect area(x, y, kPictureSize, kPictureSize);
        painter.fillRect(area, Qt::white);

        // As the quiz shows it: only a regular file, only its middle.
        QImage picture;
        // A PictureError leaves the picture null, so a missing and an unreadable file both take
        // the branch below; other exceptions pass through.
        try {
            picture = pictures::LoadPictureFile(quiz::PictureFileName(e.vegetable.Name),
                                                QSize(kPictureSize, kPictureSize));
        } catch (const pictures::PictureError&) {
        }
        if (picture.isNull()) {
            ++broken;
            painter.fillRect(area, QColor(255, 220, 220));
            painter.setFont(bold);
            painter.setPen(QColor(168, 37, 32));
            painter.drawText(area, Qt::AlignCenter,
                             QStringLiteral("Bild fehlt\n") +
                                 QString::fromStdString(quiz::PictureBaseName(e.vegetable.Name)));
            out << quiz::kPictureFolder << '/' << quiz::PictureBaseName(e.vegetable.Name)
                << ": fehlt oder ist unlesbar.\n";
        } else {
            // Centres a picture smaller than its area: one 20 pixels narrower starts 10 pixels in,
            // with white on both sides.
            painter.drawImage(QPoint(x + (kPictureSize - picture.width()) / 2,
                                     y + (kPictureSize - picture.height()) / 2),
                              picture);
        }
        painter.setPen(QColor(190, 190, 185));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so this
        // frame runs just outside the area and covers none of the picture.
        painter.drawRect(area.adjusted(-1, -1, 0, 0));

        const QRect caption(x, y + kPictureSize + 8, kPictureSize, kLineHeight);
        painter.setPen(Qt::black);
        painter.setFont(bold);
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(e.vegetable.Name));
        painter.setFont(plain);
        // An empty other name leaves this line blank, and the group stays on the third.
        painter.drawText(caption.translated(0, kLineHeight), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(e.vegetable.AltName));
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(caption.translated(0, 2 * kLineHeight), Qt::AlignHCenter | Qt::AlignTop,
                         e.parsed ? QStringLiteral("Gruppe %1").arg(e.vegetable.Group)
                                  : QStringLiteral("Gruppe ?"));
    }
    painter.end();

    // The format is named here, so the file's extension does not decide it.
    QImageWriter writer(PathQString(png), "png");
    if (!writer.write(sheet)) {
        out << PathUtf8(png)
            << ": lässt sich nicht schreiben: " << writer.errorString().toStdString() << '\n';
        return 1;
    }
    // The count includes the cells marked as missing.
    out << "Blatt mit " << count << " Bildern geschrieben: " << PathUtf8(png) << '\n';
    return broken == 0 && reading.problems.empty() ? 0 : 1;
}

} // namespace bilder
