#pragma once

// The whole quiz core: the vegetable list, picture file names, the quiz
// rules and the score format.
#include "quiz/errors.h"
#include "quiz/picture_file_name.h"
#include "quiz/quiz_state.h"
#include "quiz/score_format.h"
#include "quiz/vegetable_list.h"
