/*
 * Runs a modal file dialog with a preview added at its right edge and returns the chosen path, or
 * an empty string if the user cancels. Each change of the highlighted entry is read as a photo
 * straight away.
 */
#include "editor/photo_file_dialog.h"

#include "tools/photo_reader.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>

namespace {

constexpr int kPreview = 220;

} // namespace

QString ChoosePhotoFile(QWidget* parent, const QString& vegetable) {
    // Qt's own dialog: the desktop's would have no room for the preview.
    QFileDialog dialog(parent, QObject::tr("Foto für %1").arg(vegetable),
                       QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                       QObject::tr("Fotos (%1)").arg(bilder::PhotoPatterns()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* preview = new QLabel(&dialog);
    preview->setFixedSize(kPreview, kPreview);
    preview->setAlignment(Qt::AlignCenter);
    preview->setWordWrap(true);
    // The column count is the index one past the last column: in a grid of 4 rows and 3 columns
    // the preview takes column 3, rows 0 to 3.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) {
                         std::string error;
                         const QImage photo = bilder::ReadPhoto(path, kPreview, error);
                         // A label shows either text or a pixmap, so each branch replaces what the
                         // previous entry left.
                         if (photo.isNull())
                             preview->setText(QString::fromStdString(error));
                         else
                             preview->setPixmap(QPixmap::fromImage(photo));
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
