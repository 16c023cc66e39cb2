/*
 * Turns JSON text into a document tree, or into one error in the caller's ReadContext. Reading a
 * path loads the whole stream into memory and passes it to the text parser. Text that parses is
 * walked once; only text that fails is walked again, by a SAX handler that keeps the library's
 * message.
 */
#include "platform/content/JsonFile.h"

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace ruckus {

namespace {

// Only reports where parsing stopped; the tree itself comes from the ordinary parser.
class ErrorFinder final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string message = "malformed JSON";

    // The value callbacks drop what they get and return true, since false would end the walk
    // before the fault is reached.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        std::string text = error.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix: authors need the rest.
        if (const size_t close = text.find("] ");
            text.starts_with("[json.exception") && close != std::string::npos) {
            text.erase(0, close + 2);
        }
        if (text.starts_with("parse error at ")) {
            text.erase(0, std::string_view("parse error at ").size());
        }
        message = "malformed JSON: " + text;
        return false;
    }
};

} // namespace

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& file, ReadContext& context) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        context.Error("cannot open the file");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which then fails in Parse as malformed JSON.
    text << in.rdbuf();
    return Parse(text.str(), context);
}

std::optional<nlohmann::json> JsonFile::Parse(std::string_view text, ReadContext& context) {
    // With exceptions off, a failure comes back as a discarded value. The literal null is not
    // discarded, so it counts as a valid document.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_discarded()) {
        return document;
    }
    ErrorFinder finder;
    nlohmann::json::sax_parse(text, &finder);
    context.Error("{}", finder.message);
    return std::nullopt;
}

} // namespace ruckus
