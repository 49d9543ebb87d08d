#pragma once

#include <stdexcept>

namespace quiz {

// Opening or reading the list file failed.
class TextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A piece of the list file that should be a number is not one.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The vegetable table cannot supply the question asked for.
class QuizError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quiz
