#pragma once

#include <QImage>
#include <QString>

#include <string>

namespace bilder {

// Photos are read no larger than this on their longer side: enough for the
// sharper copy of any square worth choosing, and a 60-megapixel photo then
// takes some 15 MB instead of 240.
inline constexpr int kWorkingSide = 2400;

// Reads a photo or picture as a phone or a drawing program saves it (JPEG,
// PNG, WebP and whatever else Qt's image plugins read), turned as its camera
// recorded, its longer side scaled down to at most `maxSide` while it is
// decoded where the decoder can (JPEG decodes straight to a fraction of its
// size). The kind is judged by the content, not by the suffix. Only a
// regular file is opened. On failure returns a null image and sets `error`
// to a German message that names the file.
QImage ReadPhoto(const QString& path, int maxSide, std::string& error);

// A file's name in German quotes, »möhre.jpg«, as a message names it.
QString Quote(const QString& path);

// The suffixes the file dialogs offer, "*.jpg *.jpeg *.png …".
QString PhotoPatterns();

} // namespace bilder
