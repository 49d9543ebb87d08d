#pragma once

#include <QString>

class QWidget;

// Asks for a photo file, with a preview of the one selected. Empty when
// the dialog was cancelled.
QString ChoosePhotoFile(QWidget* parent, const QString& vegetable);
