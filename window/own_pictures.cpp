#include "window/own_pictures.h"

#include "editor/set_editor.h"
#include "quiz/vegetable_list.h"
#include "tools/picture_set.h"
#include "tools/utf8_path.h"
#include "window/argument_text.h"
#include "window/command_line.h"
#include "window/didirur_form.h"
#include "window/stored_choices.h"
#include "window/ui/error_reporter.h"
#include "window/ui/menu_item.h"

#include <QApplication>
#include <QDir>
#include <QMenu>

#include <filesystem>
#include <optional>
#include <system_error>

namespace own_pictures {

namespace {

// Folder names go as argument_text carries them: one that is not UTF-8, as
// from an old stick, keeps its bytes.
std::filesystem::path PathOf(const QString& folder) {
#ifdef _WIN32
    return bilder::Utf8Path(folder.toStdString());
#else
    return argument_text::ToBytes(folder).toStdString();
#endif
}

QString CurrentFolder() {
#ifdef _WIN32
    return QDir::currentPath();
#else
    std::error_code error;
    return argument_text::FromBytes(
        QByteArray::fromStdString(std::filesystem::current_path(error).native()));
#endif
}

bool HoldsList(const QString& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(PathOf(folder) / quiz::kVegetableListFile, error);
}

// Whether the folder is the set that comes with the quiz.
bool IsShippedSet(const QString& folder) {
    const std::filesystem::path shipped = bilder::ShippedSetFolder();
    if (shipped.empty())
        return false;
    std::error_code error;
    return std::filesystem::equivalent(shipped, PathOf(folder), error);
}

} // namespace

void AddMenuItem(TfDidirur& window) {
    auto* item = new ui::TMenuItem(QStringLiteral("Eigene &Bilder …"), window.mOptions);
    item->setObjectName(QStringLiteral("mOptionsOwnPictures"));
    window.mOptions->addAction(item);
    item->OnClick([&window] { ui::RunHandler([&window] { OpenEditor(window); }); });
}

void OpenEditor(TfDidirur& window) {
    TSetEditor editor(PathOf(CurrentFolder()), &window);
    QString chosen;
    QObject::connect(&editor, &TSetEditor::playRequested,
                     [&chosen](const QString& folder) { chosen = folder; });
    editor.exec();
    if (!chosen.isEmpty())
        PlaySet(window, chosen);
}

QString PlaySet(TfDidirur& window, const QString& folder) {
    const QString error = command_line::EnterFolder(folder);
    if (!error.isEmpty())
        return error;
    stored_choices::Write(QString::fromLatin1(kSetKey), CurrentFolder());
    ui::RunHandler([&window] {
        window.FormCreate();
        window.mOptionsDidirur1->Click();
    });
    return {};
}

void EnterStartSet() {
    // Until a parent has played a set of their own, the quiz starts where it
    // always did, list or no list.
    const std::optional<QString> remembered = stored_choices::Read(QString::fromLatin1(kSetKey));
    if (!remembered || !HoldsList(*remembered))
        return;
    // A list of its own in the working folder wins; the shipped set's folder,
    // where the menu entry starts the quiz, gives way to the chosen set.
    const QString here = CurrentFolder();
    if (HoldsList(here) && !IsShippedSet(here))
        return;
    command_line::EnterFolder(*remembered);
}

} // namespace own_pictures
