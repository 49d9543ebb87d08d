/*
 * Builds the option with a value name, which makes Qt's parser expect a value after it.
 */
#include "window/children/kind_option.h"

#include "window/children/texts.h"

namespace children {

QCommandLineOption KindOption() {
    return QCommandLineOption(QStringLiteral("kind"),
                              QString::fromUtf8(children_texts::kKindOptionHelp),
                              QString::fromUtf8(children_texts::kKindOptionValue));
}

} // namespace children
