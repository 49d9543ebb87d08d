// didirur-bilder: checks and builds picture sets for the quiz, and renders
// the default drawings at build time.
#include "quiz/visible_text.h"
#include "tools/contact_sheet.h"
#include "tools/file_errors.h"
#include "tools/list_lines.h"
#include "tools/picture_render.h"
#include "tools/picture_set.h"
#include "tools/set_build.h"
#include "tools/set_check.h"
#include "tools/utf8_path.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Printed as it stands by help. Its limits (50 entries, 190 and 250 pixels, 20 characters) are
// plain text, not taken from the constants in the code, so a changed limit, command or option has
// to be changed here by hand too.
constexpr const char* kUsage =
    R"(didirur-bilder – prüft und baut Bildersätze für das Gemüsequiz Didirur

Das Quiz liest aus dem Ordner, in dem es gestartet wird, die Liste didirur.txt
(50 Gemüse) und zu jedem Gemüse ein JPEG-Bild im Unterordner pics/.

Aufruf:
  didirur-bilder check [ORDNER]
      Prüft einen Datenordner (ohne Angabe den aktuellen Ordner): ob die Liste
      sich laden lässt (jeder Fehler mit Zeile und Spalte), ob sie genau 50
      Einträge hat, davon mindestens 15 der Gruppe 1 und 30 der Gruppen 1 und 2,
      alle mit Gruppe 1 bis 3; ob ein Name oder zweiter Name doppelt vorkommt;
      ob jedes Bild da ist, ein lesbares JPEG und höchstens 250 × 250 Pixel
      groß; und ob in pics/ Bilder liegen, die kein Eintrag benutzt.

  didirur-bilder build TABELLE BILDERORDNER ZIELORDNER
      Baut einen Datenordner aus eigenen Fotos oder Zeichnungen. Zu jedem
      Gemüse der TABELLE liegt im BILDERORDNER genau ein Bild (JPEG, PNG oder
      SVG), benannt nach dem Gemüse: »Rote Bete.jpg« oder »rote_bete.png«,
      »Möhre.svg« oder »moehre.jpeg« (Groß- und Kleinschreibung egal). Jedes
      Bild wird von weißem oder durchsichtigem Rand befreit, in ein Feld von
      190 × 190 Pixeln eingepasst und mittig auf weiße 250 × 250 Pixel gesetzt;
      so bleibt es auch in den kleineren Bildfeldern bei 96 ppi ganz sichtbar.
      Ein Foto, das ohne weißen oder durchsichtigen Hintergrund bis an seine
      Ränder reicht (etwa ein Handyfoto im Format 3:2), wird stattdessen auf
      sein größtes mittiges Quadrat zugeschnitten und füllt so sein Feld; was
      links und rechts (im Hochformat oben und unten) übersteht, fällt weg.
      In den ZIELORDNER kommen pics/ mit den Bildern und die Liste didirur.txt
      in den richtigen Spalten. Fehlt ein Bild oder ist eines unlesbar, wird
      nichts geschrieben. Zum Schluss wird der ZIELORDNER geprüft wie mit check.

  didirur-bilder build --basis [ORDNER] TABELLE BILDERORDNER ZIELORDNER
      Baut einen Datenordner, der nur einige Gemüse eines vorhandenen
      Bildersatzes ersetzt: die TABELLE nennt nur diese Gemüse, alles andere
      (Liste, Bilder, große Bilder in pics-gross/) kommt aus dem Grundsatz
      ORDNER, ohne Angabe aus dem mitgelieferten Bildersatz. Eine Zeile mit
      dem Namen eines Gemüses des Grundsatzes ersetzt dieses; ohne Foto
      ändert sie nur Namen und Gruppe. Ein neues Gemüse nimmt den Platz
      eines alten ein, das im vierten Feld steht: »Portulak;;3;statt Mangold«.
      Verletzt die neue Liste eine Regel, wird nichts geschrieben.

  didirur-bilder tabelle ORDNER
      Gibt die Liste eines Datenordners als TABELLE für build aus, zum
      Bearbeiten in einem Tabellenprogramm oder Texteditor.

  didirur-bilder sheet ORDNER BLATT.png
      Zeichnet alle Bilder eines Datenordners mit Name, zweitem Namen und
      Gruppe auf ein einziges PNG-Bild, zum Durchsehen.

  didirur-bilder render [--nur-geaenderte] QUELLE ZIEL.jpg [QUELLE ZIEL.jpg …]
      Macht aus Bildern oder SVG-Zeichnungen Quizbilder, auf allen
      Prozessorkernen zugleich: jedes wie bei build in ein Feld von 190 × 190
      Pixeln eingepasst, das auch in den kleineren Bildfeldern bei 96 ppi ganz
      sichtbar bleibt (so entstehen beim Bauen des Programms die
      mitgelieferten Bilder). Mit --nur-geaenderte bleibt ein ZIEL, das neuer
      ist als seine QUELLE und als didirur-bilder selbst, wie es ist.

  didirur-bilder help
      Zeigt diese Hilfe (auch mit --help oder -h).

  didirur-bilder --version
      Zeigt die Versionsnummer.

Zehn eigene Fotos, der Rest bleibt, wie er ist:

  1. Die Fotos in einen Ordner legen, benannt nach dem Gemüse, etwa
     ~/Fotos/Gemuese/Möhre.jpg, Tomate.jpg, Kürbis.jpg (JPEG, PNG, WebP).
  2. Eine Tabelle mit nur diesen zehn Zeilen schreiben, etwa gemuese.csv:
       Möhre;Karotte;1
       Tomate;;1
       Portulak;;3;statt Mangold
     (didirur-bilder tabelle ORDNER zeigt die Zeilen eines Satzes.)
  3. didirur-bilder build --basis gemuese.csv ~/Fotos/Gemuese ~/Gemuesequiz
  4. didirur ~/Gemuesequiz

Im Programm geht dasselbe ohne Tabelle: Einstellungen > Eigene Bilder …

Die TABELLE für build ist eine Textdatei in UTF-8, ein Gemüse pro Zeile, drei
Felder, getrennt durch Semikolon oder Tabulator (so speichern Tabellen-
programme »CSV UTF-8« oder »Text, Tabulator-getrennt«):

  Name;zweiter Name;Gruppe
  Möhre;Karotte;1
  Tomate;;1
  Rote Bete;Rote Rübe;2

Der zweite Name darf leer bleiben; Namen haben höchstens 20 Zeichen; die
Gruppe ist 1, 2 oder 3. Leere Zeilen, Zeilen, die mit # beginnen, und eine
erste Zeile mit »Gruppe« im dritten Feld werden übersprungen. Auch die
Liste didirur.txt eines Datenordners taugt als TABELLE.

Rückgabewert: 0, wenn alles in Ordnung ist; 1, wenn Fehler gefunden wurden;
2 bei falschem Aufruf.
)";

// Status 2 lets a script tell a wrong call from status 1, which stands for faults found while
// working.
int Usage(const std::string& complaint) {
    std::cerr << complaint << "\nHilfe: didirur-bilder help\n";
    return 2;
}

int Check(const std::string& folder) {
    bilder::TCheckSummary summary;
    // The problems are the result of this command, so they go to standard output, not to the error
    // stream. The counts in the summary are printed only when there are no problems.
    const bilder::TProblems problems = bilder::CheckDataFolder(bilder::Utf8Path(folder), &summary);
    for (const bilder::TProblem& p : problems)
        std::cout << bilder::Describe(p) << '\n';
    if (problems.empty()) {
        std::cout << "Alles in Ordnung: " << summary.entries << " Einträge, " << summary.pictures
                  << " Bilder.\n";
        return 0;
    }
    std::cout << problems.size() << (problems.size() == 1 ? " Fehler" : " Fehler")
              << " gefunden.\n";
    return 1;
}

int Table(const std::string& folder) {
    const bilder::TSetReading set = bilder::ReadSet(bilder::Utf8Path(folder));
    // Problems go to the error stream here, because standard output carries the table and may be
    // redirected into a file that build reads later.
    for (const bilder::TProblem& p : set.problems)
        std::cerr << bilder::Describe(p) << '\n';
    if (set.entries.empty())
        return 1;
    std::cout << bilder::SetTable(set.entries);
    // A set with faults still yields the table of the entries that could be read, but the status
    // is 1, so a script notices that it may be incomplete.
    return set.problems.empty() ? 0 : 1;
}

// The set that comes with the quiz, for build --basis without a folder.
std::filesystem::path DefaultBasis() {
    // The path can be empty, which main tests before it builds.
    return bilder::ShippedSetFolder();
}

// Pairs of source and target; with `changedOnly`, a target newer than its
// source and than this tool is already up to date.
int Render(const std::vector<std::string>& pairs, bool changedOnly) {
    // The tool counts as an input like the drawings: once it has been rebuilt, older targets are
    // rendered again even if their sources are unchanged.
    const QFileInfo tool(QCoreApplication::applicationFilePath());
    std::vector<bilder::TRenderJob> jobs;
    // Four strings give two jobs, at i = 0 and i = 2. The bound i + 1 keeps the access to the
    // target inside the list even for an odd number.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        bilder::TRenderJob job{QString::fromStdString(pairs[i]),
                               QString::fromStdString(pairs[i + 1])};
        const QFileInfo source(job.source), target(job.target);
        // Both comparisons are strict: a target with the same time stamp as its source or the tool
        // is rendered again, since equal times do not prove that it was written later.
        if (changedOnly && target.exists() && target.lastModified() > source.lastModified() &&
            target.lastModified() > tool.lastModified())
            continue;
        jobs.push_back(std::move(job));
    }
    int status = 0;
    // An empty string stands for success. The loop goes on after a failure, so one run reports all
    // the errors it got back, and a single one is enough for status 1.
    for (const std::string& error : bilder::RenderPictures(jobs, bilder::kContentBox))
        if (!error.empty()) {
            std::cerr << error << '\n';
            status = 1;
        }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Copied before the application object exists, because Qt removes the options it knows from
    // argv and the first word decides which kind of application is made.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only the sheet writes text, and fonts need a GUI application; it runs
    // without a screen on the offscreen platform. Pictures and checks need
    // no more than the image plugins.
    std::unique_ptr<QCoreApplication> application;
    // On Windows the words are still in the ANSI code page at this point, which does no harm to a
    // comparison with plain ASCII.
    if (!args.empty() && args[0] == "sheet") {
        // This has to happen before the application is constructed, since that is when the
        // platform plugin is chosen. A platform set by the user is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform's complaint about a missing session folder is noise here.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            // An installed handler replaces Qt's own output, so other messages have to be passed
            // on here or they would be lost. The lambda captures nothing because Qt takes a plain
            // function pointer. It is installed before the application so that it also sees
            // messages from start-up.
            if (!message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
                std::cerr << message.toStdString() << '\n';
        });
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        // The object lives until main returns, so the commands can rely on the image plugins and
        // on applicationFilePath. Qt keeps a reference to argc, which as a parameter of main lives
        // long enough.
        application = std::make_unique<QCoreApplication>(argc, argv);
    }

#ifdef _WIN32
    // argv is in the ANSI code page; paths are UTF-8 text throughout the tool.
    args.clear();
    // The program name is dropped here just as argv + 1 dropped it above, so the indices below
    // hold on every platform.
    for (const QString& arg : QCoreApplication::arguments().mid(1))
        args.push_back(arg.toStdString());
#endif
    // This must come before args[0] is read below.
    if (args.empty())
        return Usage("Welcher Befehl? check, build, tabelle, sheet oder render.");
    // A reference into args, so args must not change from here on; render copies its words before
    // it erases one.
    const std::string& command = args[0];
    // Options count as operands: "build --basis T B Z" has four.
    const std::size_t operands = args.size() - 1;
    try {
        // Further words after help are ignored.
        if (command == "help" || command == "--help" || command == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (command == "--version" && operands == 0) {
            // The version must be defined as a string literal, as it is joined with its neighbours
            // at compile time.
            std::cout << "didirur-bilder " DIDIRUR_VERSION "\n";
            return 0;
        }
        // Each command from here on is tested together with its number of operands. A wrong number
        // matches no branch and falls through to the complaint at the end.
        if (command == "check" && operands <= 1)
            return Check(operands ? args[1] : ".");
        if (command == "build" && operands == 3)
            return bilder::BuildSet(bilder::Utf8Path(args[1]), bilder::Utf8Path(args[2]),
                                    bilder::Utf8Path(args[3]), std::cout);
        // The basis folder is optional, and the count alone shows whether it was given: four
        // operands are the option and three paths, five include the folder.
        if (command == "build" && operands >= 4 && operands <= 5 && args[1] == "--basis") {
            const std::filesystem::path basis =
                operands == 5 ? bilder::Utf8Path(args[2]) : DefaultBasis();
            if (basis.empty()) {
                std::cerr << "Der mitgelieferte Bildersatz ist nicht zu finden; bitte den "
                             "Grundsatz nach --basis angeben.\n";
                // Status 1 and not 2, because the call itself was well formed.
                return 1;
            }
            // The last three words are the table, the picture folder and the target. With four
            // operands they start at args[2], with five at args[3], after the basis folder.
            const std::size_t first = operands - 2;
            return bilder::BuildSet(bilder::Utf8Path(args[first]),
                                    bilder::Utf8Path(args[first + 1]),
                                    bilder::Utf8Path(args[first + 2]), std::cout, basis);
        }
        if (command == "tabelle" && operands == 1)
            return Table(args[1]);
        if (command == "sheet" && operands == 2)
            return bilder::MakeContactSheet(bilder::Utf8Path(args[1]), bilder::Utf8Path(args[2]),
                                            std::cout);
        if (command == "render") {
            std::vector<std::string> pairs(args.begin() + 1, args.end());
            // The option is recognised only directly after render; anywhere later it would be
            // taken for a path.
            const bool changedOnly = !pairs.empty() && pairs[0] == "--nur-geaenderte";
            if (changedOnly)
                pairs.erase(pairs.begin());
            // An empty or odd list is not rendered even in part: source, target, source leads to
            // the complaint below.
            if (!pairs.empty() && pairs.size() % 2 == 0)
                return Render(pairs, changedOnly);
        }
        // A known command gets this far only with unsuitable operands. A new command must be added
        // to this list too, or a wrong count would be reported as an unknown command.
        if (command == "check" || command == "build" || command == "sheet" || command == "render" ||
            command == "tabelle")
            return Usage("Falsche Zahl von Angaben für " + command + ".");
        return Usage("Unbekannter Befehl »" + command + "«.");
    } catch (const std::filesystem::filesystem_error& e) {
        // Every expected file-system failure is reported where it happens;
        // this is the last guard, still in German.
        std::cerr << "Fehler: " << quiz::VisibleText(bilder::PathUtf8(e.path1())) << ": "
                  << bilder::GermanReason(e.code()) << ".\n";
        return 1;
    } catch (const std::bad_alloc&) {
        // Has its own text because what() of this exception is no German sentence.
        std::cerr << "Fehler: zu wenig Speicher.\n";
        return 1;
    } catch (const std::exception& e) {
        // This handler must stay last: both types above derive from std::exception and would end
        // here without their German text. The message may quote foreign text, so control
        // characters are written out before it reaches the terminal.
        std::cerr << "Fehler: " << quiz::VisibleText(e.what()) << '\n';
        return 1;
    }
}
