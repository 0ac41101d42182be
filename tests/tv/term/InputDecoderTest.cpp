#include <gtest/gtest.h>

#include <curses.h>
#include <string>
#include <vector>

#include "tv/term/InputDecoder.h"

namespace {

// Feeds a byte string as curses would hand it over (one character at a time), then says
// the input has run dry, and collects the key codes.
std::vector<uint16_t> KeysOf(tv::TInputDecoder& d, const std::string& bytes) {
    for (unsigned char c : bytes) d.FeedChar(c, 0);
    d.EndOfInput();
    std::vector<uint16_t> keys;
    tv::TEvent ev;
    while (d.Next(ev)) {
        EXPECT_EQ(ev.What, tv::evKeyDown);
        keys.push_back(ev.KeyCode);
    }
    return keys;
}

struct TBytesCase {
    const char* Name;
    std::string Bytes;
    std::vector<uint16_t> Keys;
};

const TBytesCase ByteCases[] = {
    {"letters and digits", "aZ5 ", {0x1E61, 0x2C5A, 0x0635, tv::kbSpace}},
    {"punctuation", "-;", {0x002D, 0x003B}},
    {"Enter as CR and LF", "\r\n", {tv::kbEnter, tv::kbEnter}},
    {"Tab", "\t", {tv::kbTab}},
    {"Backspace as BS and DEL", "\x08\x7f", {tv::kbBack, tv::kbBack}},
    {"Ctrl+C is a key", "\x03", {tv::kbCtrlC}},
    {"Ctrl+A and Ctrl+Z", "\x01\x1a", {0x1E01, 0x2C1A}},
    {"Ctrl+@ and Ctrl+\\ have no code", std::string("\0\x1c", 2), {}},
    {"lone Esc", "\x1b", {tv::kbEsc}},
    {"two Esc", "\x1b\x1b", {tv::kbEsc, tv::kbEsc}},
    {"Alt+Q S R X H", "\x1bq\x1bS\x1br\x1bx\x1bh", {tv::kbAltQ, tv::kbAltS, tv::kbAltR, tv::kbAltX, tv::kbAltH}},
    {"Alt+digits", "\x1b" "1\x1b" "0", {0x7800, 0x8100}},
    {"Alt+punctuation has no code", "\x1b-a", {0x1E61}},
    {"Esc then Enter", "\x1b\r", {tv::kbEsc, tv::kbEnter}},
    {"Esc then Tab", "\x1b\t", {tv::kbEsc, tv::kbTab}},
    {"Esc then space", "\x1b ", {tv::kbEsc, tv::kbSpace}},
    {"unknown CSI sequence", "\x1b[99~z", {0x2C7A}},
    {"CSI with intermediates", "\x1b[?1;2$pz", {0x2C7A}},
    {"unknown SS3 sequence", "\x1bOZz", {0x2C7A}},
    {"CSI cut off at the end", "\x1b[12;", {}},
    {"SS3 cut off at the end", "\x1bO", {}},
    {"CSI broken by a control code", "\x1b[12\r", {tv::kbEnter}},
    {"CSI broken by a new Esc", "\x1b[1\x1bq", {tv::kbAltQ}},
    {"overlong CSI", "\x1b[" + std::string(500, '1') + "~a", {0x1E61}},
    {"SGR mouse report that is not a mouse event", "\x1b[<64;3;3Mz", {0x2C7A}},
    {"bytes above ASCII that are no letter or digit with its high bit", "\xe0\xff\x80\xdf\xfb\xc0\xba\xafz",
     {0x2C7A}},
};

TEST(InputDecoder, ByteSequencesBecomeKeyCodes) {
    for (const auto& c : ByteCases) {
        tv::TInputDecoder d;
        EXPECT_EQ(KeysOf(d, c.Bytes), c.Keys) << c.Name;
    }
}

TEST(InputDecoder, WideCharactersAreDropped) {
    tv::TInputDecoder d;
    d.FeedChar(0x00E0, 0);
    d.FeedChar(0x0151, 0);   // 80h above D1h, which is Alt+Q as a byte: not as a character
    d.FeedChar(0x4E2D, 0);
    d.FeedChar(0x1F600, 0);
    d.FeedChar('k', 0);
    EXPECT_EQ(KeysOf(d, ""), std::vector<uint16_t>{0x256B});
}

// 8-bit meta: the terminal sets the high bit of a key pressed with Alt (xterm sends Alt+Q as
// F1h, which is the character ñ in UTF-8 and the byte in an 8-bit locale).
TEST(InputDecoder, HighBitLettersAndDigitsAreAltKeys) {
    const TBytesCase cases[] = {
        {"Alt+Q, Alt+S, Alt+R", "\xf1\xf3\xf2", {tv::kbAltQ, tv::kbAltS, tv::kbAltR}},
        {"with Shift", "\xd1\xd3\xd2", {tv::kbAltQ, tv::kbAltS, tv::kbAltR}},
        {"the ends of the ranges", "\xc1\xda\xe1\xfa", {0x1E00, 0x2C00, 0x1E00, 0x2C00}},
        {"digits", "\xb1\xb9\xb0", {0x7800, 0x8000, 0x8100}},
        {"after a lone Esc", "\x1b\xf1", {tv::kbEsc, tv::kbAltQ}},
        {"between plain keys", "a\xf8" "b", {0x1E61, tv::kbAltX, 0x3062}},
    };
    for (const auto& c : cases) {
        tv::TInputDecoder d;
        EXPECT_EQ(KeysOf(d, c.Bytes), c.Keys) << c.Name;
    }
    // Bytes of an 8-bit locale from a terminal that sends UTF-8 all the same (mlterm): a lead
    // byte C2h or C3h with its continuation is the one character; alone it is a key of its own.
    const TBytesCase bytes[] = {
        {"UTF-8 in one go", "\xc3\xb1\xc3\xb3\xc2\xb1", {tv::kbAltQ, tv::kbAltS, 0x7800}},
        {"the bytes themselves", "\xf1\xf3", {tv::kbAltQ, tv::kbAltS}},
        {"a lead byte at the end", "\xc3", {0x2E00}},
        {"a lead byte before a plain key", "\xc3q", {0x2E00, 0x1071}},
        {"a lead byte before another", "\xc3\xc3\xb2", {0x2E00, tv::kbAltR}},
        {"a continuation that is no letter", "\xc3\x9f", {}},
    };
    for (const auto& c : bytes) {
        tv::TInputDecoder d;
        d.BytesIn = true;
        EXPECT_EQ(KeysOf(d, c.Bytes), c.Keys) << c.Name;
    }
    // Turned off (for a view that takes text), they are characters the framework has no code for.
    tv::TInputDecoder text;
    text.HighBitIsAlt = false;
    EXPECT_EQ(KeysOf(text, "\xf1\xd3\xb1z"), std::vector<uint16_t>{0x2C7A});
}

TEST(InputDecoder, EscWaitsForWhatFollows) {
    tv::TInputDecoder d;
    d.FeedChar(0x1b, 0);
    EXPECT_FALSE(d.Pending());
    EXPECT_FALSE(d.InSequence());
    d.FeedChar('[', 0);
    EXPECT_TRUE(d.InSequence());
    d.FeedChar('5', 0);
    d.FeedChar('~', 0);
    EXPECT_FALSE(d.InSequence());
    EXPECT_FALSE(d.Pending());
}

struct TCursesCase {
    int Key;
    uint16_t Code;
};

const TCursesCase CursesCases[] = {
    {KEY_UP, tv::kbUp},        {KEY_DOWN, tv::kbDown},   {KEY_LEFT, tv::kbLeft},   {KEY_RIGHT, tv::kbRight},
    {KEY_HOME, tv::kbHome},    {KEY_END, tv::kbEnd},     {KEY_PPAGE, tv::kbPgUp},  {KEY_NPAGE, tv::kbPgDn},
    {KEY_IC, tv::kbIns},       {KEY_DC, tv::kbDel},      {KEY_BTAB, tv::kbShiftTab},
    {KEY_ENTER, tv::kbEnter},  {KEY_BACKSPACE, tv::kbBack},
    {KEY_A1, tv::kbHome},      {KEY_C3, tv::kbPgDn},     {KEY_FIND, tv::kbHome},   {KEY_SELECT, tv::kbEnd},
    {KEY_F(1), tv::kbF1},      {KEY_F(2), tv::kbF2},     {KEY_F(5), tv::kbF5},     {KEY_F(9), tv::kbF9},
    {KEY_F(10), tv::kbF10},
    // Keys the framework has no code for.
    {KEY_F(11), 0},            {KEY_F(24), 0},           {KEY_B2, 0},              {KEY_SLEFT, 0},
    {KEY_MAX + 77, 0},         {-5, 0},
};

TEST(InputDecoder, CursesKeysBecomeKeyCodes) {
    for (const auto& c : CursesCases) {
        tv::TInputDecoder d;
        d.FeedKey(c.Key, 0);
        d.EndOfInput();
        tv::TEvent ev;
        if (c.Code == 0) {
            EXPECT_FALSE(d.Next(ev)) << "curses key " << c.Key;
        } else {
            ASSERT_TRUE(d.Next(ev)) << "curses key " << c.Key;
            EXPECT_EQ(ev.What, tv::evKeyDown);
            EXPECT_EQ(ev.KeyCode, c.Code) << "curses key " << c.Key;
        }
    }
}

TEST(InputDecoder, RunTimeKeysAndEscBeforeAKey) {
    tv::TInputDecoder d;
    const int prv5 = KEY_MAX + 40, nxt5 = KEY_MAX + 41;
    d.AddKey(prv5, tv::kbCtrlPgUp);
    d.AddKey(nxt5, tv::kbPgDn);
    d.AddKey(nxt5, tv::kbCtrlPgDn);   // a second definition replaces the first
    d.FeedKey(prv5, 0);
    d.FeedKey(nxt5, 0);
    d.FeedChar(0x1b, 0);
    d.FeedKey(KEY_UP, 0);
    EXPECT_EQ(KeysOf(d, ""), (std::vector<uint16_t>{tv::kbCtrlPgUp, tv::kbCtrlPgDn, tv::kbEsc, tv::kbUp}));
}

} // namespace
