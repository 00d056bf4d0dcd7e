/*
 * Entry point of chartview-data. It loads the user's language, then handles --help or --version
 * when given as the only argument. For pack or dump, it passes the words that follow to runPack or
 * runDump through splitWords. Those check options and path counts, answering misuse with a
 * message, the usage line and the usage exit code, and otherwise call packCsv or dumpRecords.
 * finish turns the CommandOutcome into the exit code and prints its message to stderr only when
 * there is one, so an outcome with an empty message ends quietly.
 */
#include "data/dump_command.h"
#include "data/pack_command.h"
#include "shared_io/output_file.h"
#include "translation/user_language.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using chartview::ExitStatus;
using chartview::translate;
using chartview::data::CommandOutcome;
using chartview::data::HeaderRule;

// QT_TRANSLATE_NOOP only marks the text for translation and leaves it in English; translate looks
// it up under the same context where it is printed.
constexpr const char* kUsageLine =
    QT_TRANSLATE_NOOP("chartview-data",
                      "usage: chartview-data pack [--header | --no-header] IN.csv|- OUT.dat|-\n"
                      "       chartview-data dump [--no-header] IN.dat|-\n"
                      "       chartview-data --help | --version\n");

constexpr const char* kHelp = QT_TRANSLATE_NOOP(
    "chartview-data",
    "\n"
    "Converts between CSV and chartview's data files of 400-byte records.\n"
    "\n"
    "  pack IN.csv OUT.dat  write one record per CSV row to OUT.dat\n"
    "  dump IN.dat          print the CSV of every whole record of IN.dat, after the header\n"
    "                       row label,value1,value2\n"
    "  -                    as IN.csv or IN.dat: standard input, read to its end; as OUT.dat:\n"
    "                       standard output. A file named - is ./-\n"
    "\n"
    "  --header             pack: the first row is a header; always skip it\n"
    "  --no-header          pack: the first row is data; dump: write no header row\n"
    "\n"
    "CSV: rows label,value1,value2 in UTF-8. Without --header or --no-header, the first\n"
    "row is a header, and skipped, only when both value fields hold a letter (any script)\n"
    "and neither is a number or, blanks around it and any case aside, one of nan, inf,\n"
    "infinity, n/a, na, null, none: Month,Sales,Cost or Label,Value 1,Value 2. Any other\n"
    "first row is data, kept or refused exactly as the same row anywhere else, so a typo\n"
    "there is an error, never skipped. Any later row that is not a record is an error.\n"
    "RFC 4180 quoting: a field in double quotes may hold commas and line breaks, and \"\"\n"
    "stands for a quote. Lines end in LF or CRLF; the last line break is optional; a UTF-8\n"
    "byte order mark at the start is skipped. Every row, also an empty line, must have\n"
    "exactly three fields.\n"
    "\n"
    "Labels: at most 64 UTF-16 code units, in UTF-8 with two escapes: \\uXXXX (four hex\n"
    "digits, either case) for any one code unit and \\\\ for a backslash. dump writes \\\\\n"
    "for a backslash, \\uXXXX (upper case) for control characters (U+0000 to U+001F,\n"
    "U+007F to U+009F, zero units among them), unpaired surrogates and U+FEFF, and every\n"
    "other unit as UTF-8; it drops a label's trailing zero units.\n"
    "\n"
    "Values: decimal numbers as C++ from_chars reads them (no '+', no spaces), inf, -inf,\n"
    "infinity, nan and -nan in any case. Any other NaN is written as its 64-bit pattern:\n"
    "0x and exactly 16 hex digits, e.g. 0x7ff8000000000001. dump writes the shortest text\n"
    "that reads back to the same bits, so pack of a dump gives the same label and value\n"
    "bytes (the two unused blocks of each record are always written as zeros).\n"
    "\n"
    "On an error pack leaves OUT.dat as it was: a regular file is written under a temporary\n"
    "name and renamed over OUT.dat whole, keeping its permissions (through a symlink, the\n"
    "link's target is replaced). A device or FIFO is written directly, as rows are read.\n"
    "dump refuses a FIFO or device: use - and a redirection.\n"
    "Exit status: 0 done, 64 usage, 65 bad CSV row (IN.csv:LINE: why), 66 input cannot\n"
    "be read, 73 output cannot be created, 74 output cannot be written, 141 (quietly) the\n"
    "reader of the output, a pipe or FIFO, went away.\n");

// The exit code comes from the status alone; the message only decides whether stderr gets a line.
int finish(const CommandOutcome& outcome) {
    if (!outcome.message.empty()) {
        std::fprintf(stderr, "chartview-data: %s\n", outcome.message.c_str());
    }
    return chartview::exitCode(outcome.status);
}

int usageError(const QString& what) {
    // The usage line ends in its own newline, so nothing follows the second %s.
    std::fprintf(stderr, "chartview-data: %s\n%s", qPrintable(what),
                 qPrintable(translate("chartview-data", kUsageLine)));
    return chartview::exitCode(ExitStatus::Usage);
}

// A command's words after its name: the options it was given and its paths.
struct CommandWords {
    std::vector<std::string> options;
    std::vector<std::string> paths;
};

// Words starting with "--" are options until a "--" word; "-" alone is a path.
CommandWords splitWords(int argc, char** argv) {
    CommandWords words;
    bool optionsEnded = false;
    // Starts at 2: argv[0] is the program and argv[1] the command main has already matched.
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        // A word with a single dash, such as "-x" or "-" alone, is a path; after "--" every word
        // is a path, so "pack -- --a.csv out.dat" reads a file named --a.csv.
        if (optionsEnded || !word.starts_with("--")) {
            words.paths.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else {
            words.options.push_back(word);
        }
    }
    return words;
}

int runPack(const CommandWords& words) {
    HeaderRule header = HeaderRule::Detect;
    for (const std::string& option : words.options) {
        // Detect doubles as the mark of an unknown option, since neither known option maps to it.
        const HeaderRule given = option == "--header"      ? HeaderRule::Skip
                                 : option == "--no-header" ? HeaderRule::Keep
                                                           : HeaderRule::Detect;
        if (given == HeaderRule::Detect) {
            return usageError(translate("chartview-data", "pack has no option %1")
                                  .arg(QString::fromLocal8Bit(option)));
        }
        // Repeating the same option is accepted; only --header together with --no-header is
        // refused.
        if (header != HeaderRule::Detect && header != given) {
            return usageError(
                translate("chartview-data", "pack takes --header or --no-header, not both"));
        }
        header = given;
    }
    // Options are checked first, so a bad option is reported even when the path count is also
    // wrong.
    if (words.paths.size() != 2) {
        return usageError(translate("chartview-data", "pack takes IN.csv and OUT.dat"));
    }
    return finish(chartview::data::packCsv(words.paths[0], words.paths[1], header));
}

int runDump(const CommandWords& words) {
    for (const std::string& option : words.options) {
        if (option != "--no-header") {
            return usageError(translate("chartview-data", "dump has no option %1")
                                  .arg(QString::fromLocal8Bit(option)));
        }
    }
    if (words.paths.size() != 1) {
        return usageError(translate("chartview-data", "dump takes IN.dat"));
    }
    // Every option that reaches here is --no-header, so any option at all turns the header row
    // off; repeats change nothing more.
    return finish(chartview::data::dumpRecords(words.paths[0], stdout, words.options.empty()));
}

}  // namespace

int main(int argc, char** argv) {
    chartview::loadUserLanguage();
    chartview::io::reportClosedPipesAsErrors();
    // With no command word the command is empty, which matches neither pack nor dump and ends in
    // "no command".
    const std::string_view command = argc > 1 ? argv[1] : "";
    // --help and --version count only as the sole argument; followed by more words they fall
    // through to "unknown command".
    if (argc == 2 && command == "--help") {
        std::printf("%s%s", qPrintable(translate("chartview-data", kUsageLine)),
                    qPrintable(translate("chartview-data", kHelp)));
        return chartview::exitCode(ExitStatus::Success);
    }
    if (argc == 2 && command == "--version") {
        std::printf("chartview-data %s\n", CHARTVIEW_VERSION);
        return chartview::exitCode(ExitStatus::Success);
    }
    if (command == "pack") {
        return runPack(splitWords(argc, argv));
    }
    if (command == "dump") {
        return runDump(splitWords(argc, argv));
    }
    return usageError(argc > 1 ? translate("chartview-data", "unknown command")
                               : translate("chartview-data", "no command"));
}
