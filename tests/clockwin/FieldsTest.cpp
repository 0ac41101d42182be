// TwoDigits and the value field's text.

#include "ClockFixture.h"

#include "clockwin/TwoDigits.h"
#include "clockwin/ValueText.h"

TEST(TwoDigits, Table) {
    struct { int32_t n; const char* text; } cases[] = {
        {0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {65, "65"}, {99, "99"}, {100, "100"}, {1999, "1999"},
        {32767, "32767"}, {65535, "65535"}, {-1, "-1"}, {-5, "-5"}, {-10, "-10"}, {-32768, "-32768"}};
    for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.n), c.text) << c.n;
}

class ValueField : public ClockFixture {
protected:
    void SetUp() override { Boot({2026, 12, 22, 12, 0, 0}); }
};

TEST_F(ValueField, SetTextPutsTwoBlanksInFrontAndDrawsAtOnce) {
    struct { std::string text; std::string shown; } cases[] = {
        {"", "  "}, {"--", "  --"}, {"1999", "  1999"}, {"123456", "  123456"},
    };
    TValueText& readings = ValueFieldAt(22, 15);
    for (const auto& c : cases) {
        readings.SetText(c.text);
        EXPECT_EQ(readings.DisplayText(), c.shown);
        // Drawn right away: the screen has it without any further redraw of the window.
        std::string cells = ScreenText(22, 15, 8);
        EXPECT_EQ(cells, (c.shown + std::string(8, ' ')).substr(0, 8)) << "'" << c.text << "'";
    }
}

TEST_F(ValueField, LongTextIsCutTo255) {
    TValueText& dosDay = ValueFieldAt(16, 3);
    dosDay.SetText(std::string(300, 'x'));
    EXPECT_EQ(dosDay.DisplayText().size(), 255u);
    EXPECT_EQ(dosDay.DisplayText().substr(0, 3), "  x");
    std::string s;
    dosDay.GetText(s);
    EXPECT_EQ(s.size(), 255u);
    // Only eight columns show, and nothing spills into the next field.
    EXPECT_EQ(ScreenText(16, 3, 9), "  xxxxxx ");
}
