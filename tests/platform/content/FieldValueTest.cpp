/*
 * Checks how JSON text is read into C++ values and how faults in it are reported. The records and
 * the enum below are registered by constants that tie JSON names to members and values. ReadInto
 * parses a text, reads it into a record and returns the errors gathered on the way, so a test
 * looks at both the filled record and the list. A fault is an entry with file, path and message,
 * not an exception.
 */
#include "platform/content/EnumType.h"
#include "platform/content/FieldSet.h"
#include "platform/content/JsonFile.h"
#include "platform/content/RecordType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

// The gap between 0 and 3 matters: the number 3 reads as Rain, while 1 lies between the values and
// must be refused.
enum class Weather { Sunny = 0, Rain = 3 };
const EnumType<Weather> weatherType{"Weather", {{"Sunny", Weather::Sunny}, {"Rain", Weather::Rain}}};

// Covers the kinds of field a record can hold here. The narrow wind field tests the range check,
// and flags is there because std::vector<bool> hands out proxies instead of real bool references.
struct Forecast {
    int day = 0;
    uint8_t wind = 0;
    float temperature = 0.0f;
    double pressure = 0.0;
    bool windy = false;
    std::string note;
    Weather weather = Weather::Sunny;
    std::vector<Weather> week;
    std::vector<bool> flags;
};
// A record can be read only with a constant like this one; Unregistered below has none and gives
// an error.
const RecordType<Forecast> forecastType{
    "Forecast",
    {Field("day", &Forecast::day), Field("wind", &Forecast::wind),
     Field("temperature", &Forecast::temperature), Field("pressure", &Forecast::pressure),
     Field("windy", &Forecast::windy), Field("note", &Forecast::note), Field("weather", &Forecast::weather),
     Field("week", &Forecast::week), Field("flags", &Forecast::flags)}};

// Nests a record both directly and in a list, which gives paths with an index such as
// /days/1/week/1.
struct Almanac {
    std::vector<Forecast> days;
    Forecast today;
};
const RecordType<Almanac> almanacType{"Almanac",
                                      {Field("days", &Almanac::days), Field("today", &Almanac::today)}};

// Parser and reader report into the same context. Malformed text yields no JSON, so the read is
// skipped, out stays as it was and the parse error is returned.
template <class T>
std::vector<ContentError> ReadInto(T& out, std::string_view text) {
    ReadContext context("test.json");
    const auto json = JsonFile::Parse(text, context);
    if (json) {
        FieldValue<T>::Read(*json, out, context);
    }
    return context.Errors();
}

TEST(FieldValueTest, ReadsEveryPlainKindIntoARecord) {
    Forecast forecast;
    // 255 is the highest value wind can hold, and week mixes an enum name with an enum number.
    const auto errors = ReadInto(forecast, R"({"day": 3, "wind": 255, "temperature": -1.5, "pressure": 2.0e5,
        "windy": true, "note": "Дождь", "weather": "Rain", "week": ["Sunny", 3], "flags": [true, false, true]})");
    // The message is built only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    EXPECT_EQ(forecast.day, 3);
    EXPECT_EQ(forecast.wind, 255);
    EXPECT_FLOAT_EQ(forecast.temperature, -1.5f);
    EXPECT_DOUBLE_EQ(forecast.pressure, 2.0e5);
    EXPECT_TRUE(forecast.windy);
    EXPECT_EQ(forecast.note, "Дождь");
    EXPECT_EQ(forecast.weather, Weather::Rain);
    EXPECT_EQ(forecast.week, (std::vector<Weather>{Weather::Sunny, Weather::Rain}));
    EXPECT_EQ(forecast.flags, (std::vector<bool>{true, false, true}));
}

TEST(FieldValueTest, FieldsMissingFromTheFileKeepTheirDefaults) {
    Forecast forecast;
    forecast.note = "default";
    EXPECT_TRUE(ReadInto(forecast, R"({"day": 1})").empty());
    EXPECT_EQ(forecast.note, "default");
}

// The path must match in full, but message is only a piece that the reported text has to contain.
struct BadValueCase {
    const char* text;
    const char* path;
    const char* message;
};

class FieldValueErrorTest : public testing::TestWithParam<BadValueCase> {};

TEST_P(FieldValueErrorTest, NamesThePathAndTheFault) {
    Almanac almanac;
    const auto errors = ReadInto(almanac, GetParam().text);
    // Exactly one error: a bad value must not set off further ones. ASSERT also guards the
    // indexing that follows.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "test.json");
    EXPECT_EQ(errors[0].path, GetParam().path);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].message;
}

// Paths are JSON Pointers, in which "/" inside a key is written ~1 and "~" is written ~0, so a/b~c
// becomes /a~1b~0c. Malformed text has no path, only a line and column: in the first such row the
// brace after the stray comma is the 21st character. 1e39 is a valid double but too large for a
// float.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldValueErrorTest,
    testing::Values(
        BadValueCase{R"({"today": {"day": "3"}})", "/today/day", "expected a whole number"},
        BadValueCase{R"({"today": {"day": 2.5}})", "/today/day", "expected a whole number"},
        BadValueCase{R"({"today": {"wind": 256}})", "/today/wind", "from 0 to 255"},
        BadValueCase{R"({"today": {"wind": -1}})", "/today/wind", "from 0 to 255"},
        BadValueCase{R"({"today": {"day": 3000000000}})", "/today/day", "from -2147483648"},
        BadValueCase{R"({"today": {"temperature": true}})", "/today/temperature", "expected a number"},
        BadValueCase{R"({"today": {"temperature": 1e39}})", "/today/temperature", "out of range"},
        BadValueCase{R"({"today": {"windy": 1}})", "/today/windy", "expected true or false"},
        BadValueCase{R"({"today": {"note": 5}})", "/today/note", "expected a text"},
        BadValueCase{R"({"today": {"weather": "Snow"}})", "/today/weather",
                     "Weather has no value \"Snow\" (expected one of Sunny, Rain)"},
        BadValueCase{R"({"today": {"weather": 1}})", "/today/weather", "expected a Weather value"},
        BadValueCase{R"({"days": [{}, {"week": ["Sunny", "Fog"]}]})", "/days/1/week/1", "no value \"Fog\""},
        BadValueCase{R"({"days": {"day": 1}})", "/days", "expected a list"},
        BadValueCase{R"({"today": []})", "/today", "expected an object with the fields of Forecast"},
        BadValueCase{R"({"today": {"Day": 1}})", "/today/Day", "Forecast has no field \"Day\""},
        BadValueCase{R"({"a/b~c": 1})", "/a~1b~0c", "Almanac has no field"},
        BadValueCase{R"({"today": {"day": 1,}})", "", "malformed JSON: line 1, column 21: syntax error"},
        BadValueCase{"{\"today\":\n  {\"day\": }}", "", "malformed JSON: line 2, column 11"}));

TEST(FieldValueTest, ReportsEveryErrorOfAFileNotOnlyTheFirst) {
    Almanac almanac;
    const auto errors = ReadInto(almanac, R"({"today": {"day": "x", "note": 1}, "days": 4})");
    // One each for day, note and days: reading goes on past a bad field, inside the nested record
    // and after it.
    EXPECT_EQ(errors.size(), 3u);
}

struct Unregistered {
    int value = 0;
};

// The missing registration shows only when the type is read, and the error names the type so that
// it can be found.
TEST(FieldValueTest, AnUnregisteredRecordTypeIsALoadErrorNotACrash) {
    Unregistered record;
    const auto errors = ReadInto(record, R"({"value": 1})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("Unregistered is not registered"), std::string::npos);
}

} // namespace
} // namespace ruckus
