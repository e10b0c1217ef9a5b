// Turns a table into the rows of a C++ array: zelk-tablegen SOURCE OUTPUT COLUMN...
//
// SOURCE is UTF-8 with one row a line and tabs between the fields. Empty lines and lines that begin
// with "#" are passed over; empty fields at the end of a row may be left out. A COLUMN is one of
//
//     NAME:number:MIN:MAX[:ORDER]   an integer from MIN to MAX
//     NAME:text:MIN:MAX[:ORDER]     MIN to MAX printable characters, written as ISO-8859-15
//     NAME:letter:LETTERS           one of the LETTERS, written as a char
//
// where ORDER is "unique" or, for numbers, "ascending" (strictly). The first bad row ends the run
// with its file and line, and OUTPUT is not written.

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

namespace {

using namespace zelk::zelkutil;

template <typename... Args>
[[noreturn]] void refuse(fmt::format_string<Args...> reason, Args&&... args) {
    throw std::runtime_error(fmt::format(reason, std::forward<Args>(args)...));
}

std::int64_t parseNumber(std::string_view text) {
    std::int64_t number = 0;
    auto const [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc{} || end != text.end()) refuse("\"{}\" is no number", text);
    return number;
}

std::string stringLiteral(std::string_view latin9) {
    std::string literal = "\"";
    for (char const c : latin9) {
        auto const byte = static_cast<unsigned char>(c);
        // "?" is escaped too: two of them could begin a trigraph.
        bool const plain = byte < 0x80 && c != '"' && c != '\\' && c != '?';
        literal += plain ? std::string(1, c) : fmt::format("\\{:03o}", byte);
    }
    return literal + '"';
}

class Column {
public:
    explicit Column(std::string_view description) {
        auto const words = splitString(description, ":");
        name_ = words.front();
        type_ = words.size() > 1 ? words[1] : "";
        order_ = words.size() == 5 ? words[4] : "";
        bool const ordered =
            order_ == "unique" || (order_ == "ascending" && type_ == "number") || words.size() == 4;
        if (type_ == "letter" && words.size() == 3) {
            letters_ = words[2];
        } else if ((type_ == "number" || type_ == "text") && ordered) {
            min_ = parseNumber(words[2]);
            max_ = parseNumber(words[3]);
        } else {
            refuse("\"{}\" is no column", description);
        }
    }

    /// The C++ literal of this column's field in the next row.
    std::string literal(std::string const& field) {
        std::string result = type_ == "number" ? number(field)
                             : type_ == "text" ? text(field)
                                               : letter(field);
        if (!order_.empty() && !seen_.insert(result).second) {
            refuse("{} {} occurs twice", name_, field);
        }
        return result;
    }

private:
    std::string number(std::string const& field) {
        auto const value = parseNumber(field);
        if (value < min_ || value > max_) {
            refuse("{} {} is not within {} to {}", name_, value, min_, max_);
        }
        if (order_ == "ascending" && previous_ && value < *previous_) {
            refuse("{} {} stands after {}", name_, value, *previous_);
        }
        previous_ = value;
        return std::to_string(value);
    }

    [[nodiscard]] std::string text(std::string const& field) const {
        auto const latin9 = utf8ToLatin9(field);
        if (!latin9) refuse("{} cannot be written in ISO-8859-15", name_);
        if (std::ranges::any_of(*latin9, isControl)) refuse("{} holds a control character", name_);
        if (auto const length = std::ssize(*latin9); length < min_ || length > max_) {
            refuse("{} has {} characters, not {} to {}", name_, length, min_, max_);
        }
        return stringLiteral(*latin9);
    }

    [[nodiscard]] std::string letter(std::string const& field) const {
        if (field.size() != 1 || letters_.find(field) == std::string::npos) {
            refuse("{} \"{}\" is none of the letters {}", name_, field, letters_);
        }
        return fmt::format("'{}'", field);
    }

    std::string name_;
    std::string type_;
    std::string order_;
    std::string letters_;
    std::int64_t min_ = 0;
    std::int64_t max_ = 0;
    std::optional<std::int64_t> previous_;
    std::set<std::string> seen_;
};

std::string translateRow(std::string_view line, std::span<Column> columns) {
    auto fields = splitString(line, "\t");
    if (fields.size() > columns.size()) refuse("more than {} fields", columns.size());
    fields.resize(columns.size());
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = columns[i].literal(fields[i]);
    return fmt::format("{{{}}},\n", fmt::join(fields, ", "));
}

std::string translateTable(std::string const& path, std::span<Column> columns) {
    std::ifstream source(path);
    if (!source) refuse("{}: cannot be read", path);

    std::string rows;
    std::string line;
    for (int lineNumber = 1; std::getline(source, line); ++lineNumber) {
        if (line.ends_with('\r')) line.pop_back();
        if (line.empty() || line.starts_with('#')) continue;
        try {
            rows += translateRow(line, columns);
        } catch (std::runtime_error const& error) {
            refuse("{}:{}: {}", path, lineNumber, error.what());
        }
    }
    if (rows.empty()) refuse("{}: has no rows", path);
    return rows;
}

}  // namespace

int main(int argc, char** argv) try {
    std::vector<std::string> const args(argv + 1, argv + argc);
    if (args.size() < 3) refuse("usage: zelk-tablegen SOURCE OUTPUT COLUMN...");

    std::vector<Column> columns(args.begin() + 2, args.end());
    std::string const rows = translateTable(args[0], columns);
    if (!(std::ofstream(args[1]) << rows << std::flush)) refuse("{}: cannot be written", args[1]);
    return 0;
} catch (std::exception const& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
