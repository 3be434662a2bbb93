/*
 * Carries out one command on the save store and turns the outcome into an exit code. RunPrefsTool
 * has ParseCommand check the arguments, then Run opens the SQLite file and makes it the active
 * store, which must happen before any SPrefs call. From there get and dump read through ReadEntry,
 * set goes through Write, and check walks the stored entries directly. The active store is shared
 * by the whole process, so RunPrefsTool clears it again once a command ends, whether it succeeded
 * or threw.
 */
#include "prefstool/PrefsTool.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/services/crypto/CryptoError.h"
#include "platform/services/prefs/SqlitePrefsStore.h"
#include "savedstate/Cryptor.h"
#include "savedstate/NumberText.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace tools {
namespace {

using savedstate::SPrefs;

constexpr const char* USAGE =
    "usage: kelkka-prefs [--data-dir DIR] COMMAND\n"
    "  get KEY --type int|float|string|bool   print the value stored under KEY\n"
    "  set KEY VALUE --type int|float|string|bool\n"
    "  delete KEY                             remove KEY's entries of every type\n"
    "  dump                                   every catalogued key that is present\n"
    "  check                                  is the file sound and every entry readable?\n"
    "  list-known-keys                        the key catalogue\n"
    "DIR defaults to $KELKKA_DATA_DIR, else the XDG data folder; the keys come from the\n"
    "game's settings file ($KELKKA_ASSETS/settings.json or the built-in data folder).\n";

// dump tries numbered keys 0 ... MAX_INDEX - 1 and ranks 1 ... 10.
constexpr int MAX_INDEX = 100;
constexpr int RANKS = 10;

// Marks mistakes in the arguments, which RunPrefsTool answers with the usage text. Being a
// runtime_error, it has to be caught ahead of std::exception there, or the usage would not be
// printed.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ValueType { Int, Float, String, Bool };

struct Command {
    std::optional<std::filesystem::path> dataDir;
    // Set for get and set and empty for the other commands once ParseCommand returns, so Run
    // dereferences it for those two without a check.
    std::optional<ValueType> type;
    std::vector<std::string> words;  // the command and its operands
};

ValueType ParseType(const std::string& name) {
    if (name == "int") return ValueType::Int;
    if (name == "float") return ValueType::Float;
    if (name == "string") return ValueType::String;
    if (name == "bool") return ValueType::Bool;
    throw UsageError("unknown type \"" + name + "\" (int, float, string or bool)");
}

// Options may stand anywhere among the words, and a repeated option overrides the earlier one. For
// example, "set coins -5 --type int" gives the words set, coins and -5 with type Int: a single
// dash does not make an option, so negative numbers pass as operands.
Command ParseCommand(const std::vector<std::string>& args) {
    Command command;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--data-dir" || arg == "--type") {
            if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
            // The argument after the option is consumed whatever it looks like, and advancing i
            // keeps it from being read again as a word.
            const std::string& value = args[++i];
            if (arg == "--type") {
                command.type = ParseType(value);
            } else {
                command.dataDir = value;
            }
        } else if (arg.starts_with("--")) {
            throw UsageError("unknown option " + arg);
        } else {
            command.words.push_back(arg);
        }
    }
    if (command.words.empty()) throw UsageError("no command given");
    static const std::map<std::string, std::size_t> operandCounts{
        {"get", 1}, {"set", 2}, {"delete", 1}, {"dump", 0}, {"check", 0}, {"list-known-keys", 0}};
    const auto it = operandCounts.find(command.words[0]);
    if (it == operandCounts.end()) throw UsageError("unknown command " + command.words[0]);
    // The words include the command itself, hence the extra one: set has 2 operands and so needs 3
    // words.
    if (command.words.size() != it->second + 1) {
        throw UsageError(command.words[0] + " takes " + std::to_string(it->second) + " operand(s)");
    }
    const bool typed = command.words[0] == "get" || command.words[0] == "set";
    if (typed && !command.type) throw UsageError(command.words[0] + " needs --type");
    if (!typed && command.type) throw UsageError(command.words[0] + " takes no --type");
    return command;
}

// The salt goes in front of the key to form the stored name, so one key can hold a separate entry
// for each type.
const std::string& SaltOf(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return SPrefs::INT_SALT();
        case ValueType::Float:
            return SPrefs::FLOAT_SALT();
        case ValueType::String:
            return SPrefs::STRING_SALT();
        case ValueType::Bool:
            return SPrefs::BOOL_SALT();
    }
    // Reached only by a value outside the enum; it gives every path a return.
    return SPrefs::INT_SALT();
}

const char* TypeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
        case ValueType::Bool:
            return "bool";
    }
    return "int";
}

// What one typed entry holds, told apart more finely than the game's reads, which turn
// every failure into the default.
struct Entry {
    enum class State { Absent, Unreadable, Present } state;
    std::string text;  // the value as printed, or why it is unreadable
};

// Asks whether the salted name exists before reading it, which is what separates an absent entry
// from one that fails to decrypt. Only a CryptoError becomes Unreadable; other exceptions pass up
// to RunPrefsTool and end the command.
Entry ReadEntry(const std::string& key, ValueType type) {
    const std::string name = SaltOf(type) + key;
    if (!SPrefs::SecureHasKey(name)) return {Entry::State::Absent, {}};
    std::string text;
    try {
        text = SPrefs::SecureGetString(name);
    } catch (const platform::CryptoError& e) {
        return {Entry::State::Unreadable, e.what()};
    }
    // Strings leave here, so an empty string counts as present, while an empty number or bool is
    // unreadable below.
    if (type == ValueType::String) return {Entry::State::Present, text};
    if (text.empty()) return {Entry::State::Unreadable, "stored empty, reads as the default"};
    if (type == ValueType::Float) {
        const auto value = savedstate::ParseFloat(text, false);
        if (!value) return {Entry::State::Unreadable, "not a float: " + text};
        // The number is parsed and formatted again, so what is printed is its normal form and not
        // necessarily the stored characters.
        return {Entry::State::Present, savedstate::FormatFloat(*value)};
    }
    const auto value = savedstate::ParseInt(text);
    if (!value) return {Entry::State::Unreadable, "not an int: " + text};
    // A bool is read as an int, and whatever is not zero is true: a stored 2 prints as true.
    if (type == ValueType::Bool) return {Entry::State::Present, *value != 0 ? "true" : "false"};
    return {Entry::State::Present, std::to_string(*value)};
}

// Parses the text before calling a setter, so a value that does not fit its type throws and leaves
// the entry as it was. The setters get the plain key; only ReadEntry, which uses the untyped
// calls, puts the salt on itself.
void Write(const std::string& key, ValueType type, const std::string& text) {
    switch (type) {
        case ValueType::Int: {
            const auto value = savedstate::ParseInt(text);
            if (!value) throw UsageError("\"" + text + "\" is not an int");
            SPrefs::SetInt(key, *value);
            break;
        }
        case ValueType::Float: {
            const auto value = savedstate::ParseFloat(text, false);
            if (!value) throw UsageError("\"" + text + "\" is not a float");
            SPrefs::SetFloat(key, *value);
            break;
        }
        case ValueType::String:
            SPrefs::SetString(key, text);
            break;
        case ValueType::Bool:
            // Just these four spellings are accepted; "TRUE" or "2" is refused.
            if (text != "true" && text != "false" && text != "1" && text != "0") {
                throw UsageError("\"" + text + "\" is not a bool (true, false, 1 or 0)");
            }
            SPrefs::SetBool(key, text == "true" || text == "1");
            break;
    }
    SPrefs::Save();
}

// The cases yield Int, Float or String, so those are the types under which dump looks keys up.
ValueType ToValueType(savedstate::KeyType type) {
    switch (type) {
        case savedstate::KeyType::Float:
            return ValueType::Float;
        case savedstate::KeyType::String:
            return ValueType::String;
        case savedstate::KeyType::Int:
            return ValueType::Int;
    }
    return ValueType::Int;
}

// Calls visit with every concrete key of the catalogue that dump looks at.
void ForEachCatalogueKey(const std::function<void(const std::string&, ValueType)>& visit) {
    for (const auto& entry : savedstate::Catalogue()) {
        const ValueType type = ToValueType(entry.type);
        switch (entry.form) {
            case savedstate::KeyForm::Plain:
                visit(std::string(entry.name), type);
                break;
            case savedstate::KeyForm::Numbered:
                for (int n = 0; n < MAX_INDEX; ++n)
                    visit(savedstate::NumberedKey{entry.name}(n), type);
                break;
            case savedstate::KeyForm::Ranked:
                // Ranks count from 1 and the second number from 0, so one ranked entry makes 10 x
                // 100 = 1000 visits.
                for (int rank = 1; rank <= RANKS; ++rank) {
                    for (int c = 0; c < MAX_INDEX; ++c) {
                        visit(savedstate::RankedKey{entry.name}(rank, c), type);
                    }
                }
                break;
        }
    }
}

// JSON quoting escapes tabs and line breaks, so a string cannot break up dump's tab-separated
// lines. The replace handler substitutes bytes that are not valid UTF-8, where the default one
// would throw and stop the dump.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An unreadable entry is printed in its place and the dump goes on, still returning 0; check is
// the command whose exit code reports damage. Entries outside the catalogue are not shown.
int Dump(std::ostream& out) {
    ForEachCatalogueKey([&](const std::string& key, ValueType type) {
        const Entry entry = ReadEntry(key, type);
        if (entry.state == Entry::State::Absent) return;
        out << key << '\t' << TypeName(type) << '\t';
        if (entry.state == Entry::State::Unreadable) {
            out << "<unreadable: " << entry.text << ">\n";
        } else {
            out << (type == ValueType::String ? Quoted(entry.text) : entry.text) << '\n';
        }
    });
    return 0;
}

// Works in two stages: SQLite's own file check first, then a decryption of each stored entry,
// whether or not the catalogue knows its key. A damaged file ends it at once, before its entries
// are read.
int Check(platform::SqlitePrefsStore& store, std::ostream& out) {
    const std::string integrity = store.IntegrityCheck();
    if (integrity != "ok") {
        out << "save store " << store.File().string() << " is damaged:\n" << integrity << '\n';
        return 1;
    }
    const auto entries = store.Entries();
    std::size_t unreadable = 0;
    for (const auto& [key, value] : entries) {
        try {
            // The decrypted text is dropped, as only a throw matters here. Text that decrypts but
            // is not a number still passes, though get would call it unreadable.
            savedstate::Cryptor::Decrypt(value);
        } catch (const platform::CryptoError& e) {
            out << "entry " << key << " does not decrypt: " << e.what() << '\n';
            ++unreadable;
        }
    }
    if (unreadable > 0) {
        out << unreadable << " of " << entries.size() << " entries are unreadable\n";
        return 1;
    }
    out << "ok: " << entries.size() << " entries, all readable\n";
    return 0;
}

int ListKnownKeys(std::ostream& out) {
    for (const auto& entry : savedstate::Catalogue()) {
        // The placeholders stand for the numbers ForEachCatalogueKey fills in.
        const char* suffix = entry.form == savedstate::KeyForm::Numbered ? "<n>"
                             : entry.form == savedstate::KeyForm::Ranked ? "<rank><course>"
                                                                         : "";
        out << entry.name << suffix << '\t' << savedstate::KeyTypeName(entry.type) << '\n';
    }
    return 0;
}

// Relies on ParseCommand having checked the verb, the operand count and the type. The key
// catalogue is listed before the store is located, so that command works with no save file at all.
int Run(const Command& command, std::ostream& out, std::ostream& err) {
    const std::string& verb = command.words[0];
    if (verb == "list-known-keys") return ListKnownKeys(out);

    const std::filesystem::path file = command.dataDir ? *command.dataDir / "prefs.sqlite"
                                                       : platform::SqlitePrefsStore::DefaultFile();
    // Only set may create a store; reading a folder with none is a mistake worth telling.
    if (verb != "set" && !std::filesystem::exists(file)) {
        err << "kelkka-prefs: there is no save store at " << file.string() << '\n';
        return 2;
    }
    // SQLite can create a missing file but not the folders above it.
    if (verb == "set") std::filesystem::create_directories(file.parent_path());
    // Only the writing commands open the file for writing: a store on read-only media, or
    // one a support engineer is examining, can still be read and checked.
    const bool writes = verb == "set" || verb == "delete";
    std::unique_ptr<platform::SqlitePrefsStore> owned;
    try {
        owned = std::make_unique<platform::SqlitePrefsStore>(
            file, writes ? platform::SqlitePrefsStore::Access::ReadWrite
                         : platform::SqlitePrefsStore::Access::ReadOnly);
    } catch (const platform::PrefsStoreDamaged& e) {
        // Other commands rethrow and end with code 2 in RunPrefsTool; for check, damage is a
        // result, reported with code 1.
        if (verb != "check") throw;
        out << e.what() << '\n';  // the verdict check is asked for, not a failure of the tool
        return 1;
    }
    // Taken before the move, which leaves owned null. The object itself stays where it is on the
    // heap, so the reference holds until RunPrefsTool clears the active store.
    platform::SqlitePrefsStore& store = *owned;
    platform::SetActivePrefsStore(std::move(owned));

    // Empty for dump and check, which take no operands and do not use it.
    const std::string key = command.words.size() > 1 ? command.words[1] : std::string();
    if (verb == "get") {
        const Entry entry = ReadEntry(key, *command.type);
        if (entry.state == Entry::State::Present) {
            out << entry.text << '\n';
            return 0;
        }
        err << "kelkka-prefs: " << key << " has "
            << (entry.state == Entry::State::Absent
                    ? "no " + std::string(TypeName(*command.type)) + " entry"
                    : "an unreadable entry: " + entry.text)
            << '\n';
        return 1;
    }
    if (verb == "set") {
        Write(key, *command.type, command.words[2]);
        return 0;
    }
    if (verb == "delete") {
        // Returns 0 whether or not the key had any entry.
        SPrefs::DeleteKey(key);
        SPrefs::Save();
        return 0;
    }
    if (verb == "dump") return Dump(out);
    // ParseCommand refuses unknown verbs, so check is the only one left.
    return Check(store, out);
}

}  // namespace

int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is recognised only as the sole argument; beside others, "--help" is refused as an
    // unknown option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "help")) {
        out << USAGE;
        return 0;
    }
    try {
        const int code = Run(ParseCommand(args), out, err);
        // Drops the store that Run handed over, so a later call in the same process does not start
        // with this one's. The line after the handlers does the same when Run threw.
        platform::SetActivePrefsStore(nullptr);
        return code;
    } catch (const UsageError& e) {
        err << "kelkka-prefs: " << e.what() << '\n' << USAGE;
    } catch (const std::exception& e) {
        err << "kelkka-prefs: " << e.what() << '\n';
    }
    platform::SetActivePrefsStore(nullptr);
    return 2;
}

}  // namespace tools
