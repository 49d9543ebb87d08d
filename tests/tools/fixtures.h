#pragma once

#include "support/jpeg_header.h"
#include "support/standard_table.h"
#include "support/temp_dir.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct TToolRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs didirur-bilder with the arguments and waits for it.
TToolRun RunTool(const std::vector<std::string>& args);

std::string ImageBytes(const QImage& image, const char* format);
QImage Filled(int width, int height, QColor colour);
// The picture as a CMYK JPEG (stored as YCCK), inks inverted as Adobe writes them.
std::string CmykJpegBytes(const QImage& image);
using testing_support::ReadFile;
using testing_support::WithClaimedSize;
using testing_support::WriteFile;

// A valid data folder in memory, to be broken in one place by a test.
struct TDataSet {
    std::vector<std::string> lines;              // the list, one line each
    std::map<std::string, std::string> pictures; // file name in pics/ -> bytes

    // 50 entries "Rübe 01" ... "Rübe 50", every odd one with a second name
    // "Sorte NN"; 15 of group 1, 15 of group 2, 20 of group 3; small JPEGs.
    static TDataSet Valid();
    void Write(const fs::path& folder) const;
};

using testing_support::FixtureName;
using testing_support::TestName;
