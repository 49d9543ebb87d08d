#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

#include <string>

namespace children {

// A vegetable's drawing, by its Name, fitted into `box`: from the set's
// sharper source where it has one, else its picture. Without either, the
// name's first letter on a plain disc, so that every child still finds a
// sign of its own.
QImage SymbolPicture(const std::string& vegetable, QSize box);
// The same as a square icon of `side` pixels.
QIcon SymbolIcon(const std::string& vegetable, int side);

} // namespace children
