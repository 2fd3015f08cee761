/*
 * Checks the text form of SaveState in both directions, and the byte form that text takes for the
 * cloud. Two thin helpers wrap the serializer, so a test either encodes a record and looks for
 * exact fragments, decodes a hand-written text and compares fields, or does a round trip and
 * compares whole records. Parameterised groups cover texts that must decode equally, texts that
 * must be refused, and values made of mixed XML content. The last tests turn text into bytes and
 * back, where non-ASCII characters are lost. The tests share no mutable state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "MalformedSaveTexts.h"
#include "Managers/Save/CloudSaveBytes.h"
#include "Managers/Save/SaveState.h"
#include "Managers/Save/SaveStateFields.h"
#include "Managers/Save/Serializer.h"

namespace {

// Throws SerializeError on a text it refuses, so a test that calls this without a try block also
// fails when its text stops being accepted.
SaveState Decode(const std::string& text) { return Serializer::Deserialize<SaveState>(text); }
std::string Encode(const SaveState& s) { return Serializer::Serialize(s); }

// Every field away from its blank value, with the awkward cases a text form can get wrong.
SaveState FullRecord() {
  SaveState s;
  int n = 1;
  for (const SaveStateField& f : SaveStateFields) {
    // Walks the field table instead of naming fields, so a new int or bool is filled without a
    // change here. The counter moves only on ints, giving 37, 74, 111 and so on; distinct values
    // make two swapped int fields show up in a round trip. Strings, arrays and sets match neither
    // branch and are set by hand below.
    if (auto m = std::get_if<int SaveState::*>(&f.member)) s.** m = n++ * 37;
    if (auto m = std::get_if<bool SaveState::*>(&f.member)) s.** m = true;
  }
  // Written as a subtraction because 2147483648 does not fit an int, so the plain negative literal
  // would have a wider type.
  s.coins = -2147483647 - 1;
  s.gems = 2147483647;
  // Sets bits 0 and 31, which reads as -2147483648 + 1 = -2147483647 when signed.
  s.skinsOwned = static_cast<int>(0x80000001u);
  s.activeQuestIdsJumper = std::vector<int>{-1, 12, 40};
  s.gamesInRowDoneJumper = std::vector<int>{0, 1, 2};
  // Present but empty, which is a different state from an absent optional and has to come back as
  // such.
  s.activeQuestIdsDropper = std::vector<int>{};
  s.gamesInRowDoneDropper = std::vector<int>{7, 7, 7};
  // Leading and trailing spaces, all three characters that need care in element text, quotes, and
  // a two-byte UTF-8 letter.
  s.currentSeasonalEventId = " <Zima & \"Lato\"> \xC5\xBC ";
  s.currentSeasonalEventClaimedRewards = {0, 3, 29};
  // The empty member and the one made of two spaces must stay two separate members; trimming on
  // read would merge them.
  s.endedSeasonalEvents = {"halloween", "a&b", "", "  "};
  return s;
}

TEST(Serializer, WritesTheDocumentFrame) {
  std::string text = Encode(SaveState{});
  // Searching backwards from position 0 can match only at the start, so this is a prefix check:
  // nothing may come before the declaration.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
                       "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
                       "  <lastOpenedGameMode>0</lastOpenedGameMode>\n"
                       "  <tutorialDone>false</tutorialDone>\n",
                       0),
            0u)
      << text;
  // An empty string and an empty set are still written, as self-closing elements, unlike an absent
  // array.
  EXPECT_NE(text.find("\n  <currentSeasonalEventId />\n"
                      "  <currentSeasonalEventLevel>0</currentSeasonalEventLevel>\n"
                      "  <currentSeasonalEventPickupsCount>0</currentSeasonalEventPickupsCount>\n"
                      "  <currentSeasonalEventClaimedRewards />\n"
                      "  <endedSeasonalEvents />\n"
                      "  <activeQuestId0>0</activeQuestId0>\n"),
            std::string::npos)
      << text;
  // Absent slot arrays are not written at all.
  EXPECT_EQ(text.find("activeQuestIdsJumper"), std::string::npos);
  // Pins the tail, including the line break after the closing root tag. A field added after
  // playedSeconds changes this expectation.
  EXPECT_TRUE(
      text.ends_with("  <gamesInRowDone2>0</gamesInRowDone2>\n"
                     "  <playedSeconds>0</playedSeconds>\n</SaveState>\n"))
      << text;
}

// Uses the full record because its arrays are all present; an absent one would be left out of the
// text and count as missing here.
TEST(Serializer, WritesEveryFieldInDeclaredOrder) {
  std::string text = Encode(FullRecord());
  size_t at = 0;
  for (const SaveStateField& f : SaveStateFields) {
    // The line break and two spaces match only direct children of the root, as array and set items
    // are indented by four. The closing bracket keeps a name from matching a longer one:
    // skinsOwned must not be found in skinsOwned32to63.
    size_t found = text.find("\n  <" + std::string(f.name) + ">", at);
    // Empty values, such as the Dropper quest ids in this record, have no separate start tag and
    // need the self-closing form.
    if (found == std::string::npos) found = text.find("\n  <" + std::string(f.name) + " />", at);
    ASSERT_NE(found, std::string::npos) << f.name << " missing or out of order";
    // Each search begins just past the previous hit, so a field written before its predecessor in
    // the table is not found.
    at = found + 1;
  }
}

TEST(Serializer, WritesArraysSetsAndEscapes) {
  std::string text = Encode(FullRecord());
  EXPECT_NE(
      text.find(
          "  <activeQuestIdsJumper>\n    <int>-1</int>\n    <int>12</int>\n    <int>40</int>\n"
          "  </activeQuestIdsJumper>\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("  <activeQuestIdsDropper />\n"), std::string::npos);
  EXPECT_NE(text.find("<coins>-2147483648</coins>"), std::string::npos);
  EXPECT_NE(text.find("<skinsOwned>-2147483647</skinsOwned>"), std::string::npos);
  // Only the angle brackets and the ampersand are escaped; quotes stay as they are in element
  // text, and the outer spaces are kept.
  EXPECT_NE(text.find("<currentSeasonalEventId> &lt;Zima &amp; \"Lato\"&gt; \xC5\xBC "
                      "</currentSeasonalEventId>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    <string>a&amp;b</string>\n"), std::string::npos);
}

TEST(Serializer, RoundTripsEveryField) {
  SaveState s = FullRecord();
  EXPECT_EQ(Decode(Encode(s)), s);
  EXPECT_EQ(Decode(Encode(SaveState{})), SaveState{});
}

TEST(Serializer, ATextFromBeforeThePlayedTimeReadsItAsZeroAndKeepsEverythingElse) {
  SaveState s = FullRecord();
  std::string text = Encode(s);
  // Built from the record's own value, so the line still matches if fields added earlier in the
  // table shift the numbers.
  const std::string line =
      "  <playedSeconds>" + std::to_string(s.playedSeconds) + "</playedSeconds>\n";
  const size_t at = text.find(line);
  // Must stop the test here: erasing at npos would throw instead of printing the text.
  ASSERT_NE(at, std::string::npos) << text;
  text.erase(at, line.size());
  s.playedSeconds = 0;
  EXPECT_EQ(Decode(text), s);
}

TEST(Serializer, RoundTripsLineEndsAndControlCharactersInStrings) {
  SaveState s;
  // XML parsers turn a carriage return, alone or before a line feed, into one line feed, so it
  // survives only if the encoder writes it in another form. The character 0x01 is not allowed in
  // XML 1.0, yet the reader has to take it back.
  s.currentSeasonalEventId = "a\r\nb\rc\td\x01";
  // If the carriage return were normalised, both members would become a line feed and the set
  // would shrink to one.
  s.endedSeasonalEvents = {"\n", "\r"};
  EXPECT_EQ(Decode(Encode(s)), s);
}

TEST(Serializer, Skin31IsTheSignBitAndSkin32TheHighSet) {
  SaveState s;
  // The shift is done unsigned because bit 31 is the sign bit. With bit 0 also set the value is
  // -2147483647. The next skin, 32, starts again at bit 0 of the second field.
  s.skinsOwned = 1 | static_cast<int>(1u << 31);
  s.skinsOwned32to63 = 1;
  std::string text = Encode(s);
  EXPECT_NE(text.find("<skinsOwned>-2147483647</skinsOwned>"), std::string::npos);
  EXPECT_NE(text.find("<skinsOwned32to63>1</skinsOwned32to63>"), std::string::npos);
}

// The record that every variant below must reproduce. Fields it leaves out keep their blank
// values, so a variant that filled one of them by mistake would compare unequal.
const char* const Reference =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <coins>120</coins>\n"
    "  <sounds>true</sounds>\n"
    "  <activeQuestIdsJumper>\n    <int>3</int>\n    <int>4</int>\n    <int>5</int>\n  "
    "</activeQuestIdsJumper>\n"
    "  <currentSeasonalEventId>winter</currentSeasonalEventId>\n"
    "  <currentSeasonalEventClaimedRewards>\n    <int>2</int>\n  "
    "</currentSeasonalEventClaimedRewards>\n"
    "</SaveState>\n";

struct Variant {
  const char* label;
  const char* text;
};

class SerializerEquivalentText : public testing::TestWithParam<Variant> {};

TEST_P(SerializerEquivalentText, DecodesToTheSameRecord) {
  SaveState expected = Decode(Reference);
  // Guards the comparison itself: without it, a reader that returned blank records for everything
  // would pass each variant.
  ASSERT_EQ(expected.coins, 120);
  EXPECT_EQ(Decode(GetParam().text), expected) << GetParam().text;
}

// Each text varies the form and keeps the meaning. Unknown elements are skipped with their
// contents, so the nested coins of 999 is ignored; so are Coins, whose case differs, gems in a
// foreign namespace, and a long among the ints. Numbers may have spaces, a plus sign or leading
// zeros (005 is 5), and 1 means true. Text and CDATA join, so 1 and 20 give 120. A repeated array
// replaces the earlier one, 9 giving way to 3, 4, 5, while a repeated set adds to it.
INSTANTIATE_TEST_SUITE_P(
    Forms, SerializerEquivalentText,
    testing::Values(
        Variant{"NoDeclaration",
                "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                "<coins>120</coins><sounds>true</sounds><activeQuestIdsJumper><int>3</int><int>4</"
                "int><int>5</int>"
                "</activeQuestIdsJumper><currentSeasonalEventId>winter</currentSeasonalEventId>"
                "<currentSeasonalEventClaimedRewards><int>2</int></"
                "currentSeasonalEventClaimedRewards></SaveState>"},
        Variant{"NoNamespaceDeclarations",
                "<?xml version=\"1.0\" "
                "encoding=\"utf-8\"?><SaveState><coins>120</coins><sounds>true</sounds>"
                "<activeQuestIdsJumper><int>3</int><int>4</int><int>5</int></activeQuestIdsJumper>"
                "<currentSeasonalEventId>winter</currentSeasonalEventId>"
                "<currentSeasonalEventClaimedRewards><int>2</int></"
                "currentSeasonalEventClaimedRewards></SaveState>"},
        Variant{"ReverseOrder",
                "<SaveState><currentSeasonalEventClaimedRewards><int>2</int></"
                "currentSeasonalEventClaimedRewards>"
                "<currentSeasonalEventId>winter</currentSeasonalEventId>"
                "<activeQuestIdsJumper><int>3</int><int>4</int><int>5</int></activeQuestIdsJumper>"
                "<sounds>true</sounds><coins>120</coins></SaveState>"},
        Variant{"UnknownElements",
                "<SaveState><futureField><coins>999</coins></futureField><coins>120</"
                "coins><Coins>7</Coins>"
                "<sounds>true</sounds><activeQuestIdsJumper><int>3</int><long>9</long><int>4</"
                "int><int>5</int>"
                "</activeQuestIdsJumper><currentSeasonalEventId>winter</"
                "currentSeasonalEventId><x:gems xmlns:x=\"urn:x\">5</x:gems>"
                "<gems "
                "xmlns=\"urn:x\">6</gems><currentSeasonalEventClaimedRewards><int>2</int></"
                "currentSeasonalEventClaimedRewards>"
                "</SaveState>"},
        Variant{"WhitespaceSignsAndOtherBoolForm",
                "<SaveState>\r\n\t<coins>\n +120\t</coins><sounds> 1 "
                "</sounds><activeQuestIdsJumper>\n<int> 3</int>\n"
                "<int>+4</int><int>005</int></activeQuestIdsJumper><currentSeasonalEventId>winter</"
                "currentSeasonalEventId>"
                "<currentSeasonalEventClaimedRewards><int>2</int></"
                "currentSeasonalEventClaimedRewards></SaveState>"},
        Variant{"CdataCommentsAndAttributes",
                "<!-- saved by hand --><SaveState version=\"3\"><coins><!-- c "
                "-->1<![CDATA[20]]></coins><sounds>true</sounds>"
                "<activeQuestIdsJumper><int>3</int><int>4</int><int>5</int></activeQuestIdsJumper>"
                "<currentSeasonalEventId><![CDATA[win]]>ter</currentSeasonalEventId>"
                "<currentSeasonalEventClaimedRewards><int>2</int><int>2</int></"
                "currentSeasonalEventClaimedRewards></SaveState>"},
        Variant{
            "RepeatedSetElementsAccumulate",
            "<SaveState><coins>120</coins><sounds>true</sounds><activeQuestIdsJumper><int>9</int></"
            "activeQuestIdsJumper>"
            "<activeQuestIdsJumper><int>3</int><int>4</int><int>5</int></activeQuestIdsJumper>"
            "<currentSeasonalEventId>winter</"
            "currentSeasonalEventId><currentSeasonalEventClaimedRewards><int>2</int>"
            "</currentSeasonalEventClaimedRewards><currentSeasonalEventClaimedRewards><int>2</int>"
            "</currentSeasonalEventClaimedRewards></SaveState>"},
        Variant{"ByteOrderMark",
                "\xEF\xBB\xBF<SaveState><coins>120</coins><sounds>true</"
                "sounds><activeQuestIdsJumper><int>3</int><int>4</int>"
                "<int>5</int></activeQuestIdsJumper><currentSeasonalEventId>winter</"
                "currentSeasonalEventId>"
                "<currentSeasonalEventClaimedRewards><int>2</int></"
                "currentSeasonalEventClaimedRewards></SaveState>"}),
    [](const testing::TestParamInfo<Variant>& info) { return std::string(info.param.label); });

class SerializerMalformedText : public testing::TestWithParam<MalformedSaveText> {};

TEST_P(SerializerMalformedText, FailsTheWholeRead) {
  // One bad value anywhere refuses the text with an exception; the caller never gets a partly
  // filled record.
  EXPECT_THROW(Decode(GetParam().text), SerializeError);
}

INSTANTIATE_TEST_SUITE_P(Texts, SerializerMalformedText, testing::ValuesIn(MalformedSaveTexts()),
                         [](const testing::TestParamInfo<MalformedSaveText>& info) {
                           // GoogleTest builds test names from this, so labels must be unique and
                           // hold only letters, digits and underscores.
                           return std::string(info.param.label);
                         });

// Text laid out as the encoder writes it is read without a document tree; a comment anywhere
// sends the same text through the tree. Both readings must give the same record, for every form
// the quick reading accepts and for the near misses it must hand over.
std::string WithComment(const std::string& text) {
  // Looks for the root first so that the bracket found next ends the root's start tag and not the
  // XML declaration.
  const size_t root = text.find("<SaveState");
  const size_t at = text.find('>', root);
  std::string commented = text;
  // Goes between the root's start tag and its first child, outside every value, so the comment
  // cannot alter what is read: "<SaveState><coins>" becomes "<SaveState><!-- --><coins>".
  commented.insert(at + 1, "<!-- -->");
  return commented;
}

TEST(Serializer, QuickAndTreeReadingsAgree) {
  SaveState plain;
  plain.coins = 1234567;
  plain.skinsOwned = -1;
  plain.activeQuestIdsJumper = std::vector<int>{-1, 12, 40};
  plain.activeQuestIdsDropper = std::vector<int>{};
  plain.currentSeasonalEventId = "zima \xC5\xBC\r\n";
  plain.currentSeasonalEventClaimedRewards = {0, 3, 29};
  plain.endedSeasonalEvents = {"", "  ", "halloween"};
  const std::string in = "<SaveState>";
  // Starts with encoder output, then goes through signs and blanks, repeated fields, and forms the
  // encoder does not write: attributes, a space inside a tag, unknown elements, loose text between
  // items, and blanks before the root. All of them must decode without an exception.
  const std::vector<std::string> texts = {
      Encode(plain),
      Encode(SaveState{}),
      Encode(FullRecord()),
      Reference,
      in + "<coins> +5\n</coins><sounds>\t1 </sounds><gems>-0</gems></SaveState>",
      in + "<coins>1</coins><coins>2</coins><activeQuestIdsJumper><int>1</int></"
           "activeQuestIdsJumper><activeQuestIdsJumper><int>2</int><int>3</int></"
           "activeQuestIdsJumper></SaveState>",
      in + "<endedSeasonalEvents><string>b</string><string /></endedSeasonalEvents>"
           "<endedSeasonalEvents><string>a</string><string>b</string></endedSeasonalEvents>"
           "<currentSeasonalEventClaimedRewards><int>5</int><int>05</int><int>1</int>"
           "</currentSeasonalEventClaimedRewards></SaveState>",
      in + "<currentSeasonalEventId> </currentSeasonalEventId><gamesInRowDoneDropper>\n "
           "</gamesInRowDoneDropper><activeQuestIdsDropper/></SaveState>\n\n",
      in + "<currentSeasonalEventId>a>b</currentSeasonalEventId></SaveState>",
      in + "<keys>3</keys><unknown>9</unknown></SaveState>",
      in + "<keys>3</keys><activeQuestIdsJumper><int>1</int>x<int>2</int></activeQuestIdsJumper>"
           "</SaveState>",
      in + "<keys>3</keys><activeQuestIdsJumper><long>1</long><int>2</int></activeQuestIdsJumper>"
           "</SaveState>",
      in + "<keys a=\"1\">3</keys><cards >4</cards></SaveState>",
      "\n  " + in + "<keys>3</keys></SaveState>",
  };
  for (const std::string& text : texts) {
    SaveState quick = Decode(text);
    // Compares the two readings with each other, not with a fixed record, so a new text can be
    // added without working out its result.
    EXPECT_EQ(quick, Decode(WithComment(text))) << text;
  }
}

TEST(Serializer, FailureSaysWhereAndWhy) {
  try {
    // The leading 12 must not be accepted by itself; a number has to use up the whole value.
    Decode("<SaveState><coins>12a</coins></SaveState>");
    // Reached only when nothing was thrown, which would otherwise let the test pass without
    // checking the message.
    FAIL();
  } catch (const SerializeError& e) {
    EXPECT_STREQ(e.what(), "element <coins>: \"12a\" is not a whole number in the 32-bit range");
  }
}

TEST(Serializer, IntRangeEndsAreAccepted) {
  SaveState s = Decode(
      "<SaveState><coins>-2147483648</coins><gems>2147483647</gems><keys>-0</keys></SaveState>");
  EXPECT_EQ(s.coins, -2147483647 - 1);
  EXPECT_EQ(s.gems, 2147483647);
  EXPECT_EQ(s.keys, 0);
}

TEST(Serializer, OldRecordKeepsBlankValuesAndLegacySlots) {
  SaveState s = Decode(
      "<SaveState><highscore>10</highscore><activeQuestId0>4</activeQuestId0><activeQuestId1>5</"
      "activeQuestId1>"
      "<activeQuestId2>6</activeQuestId2><gamesInRowDone0>1</gamesInRowDone0><gamesInRowDone2>2</"
      "gamesInRowDone2>"
      "</SaveState>");
  // The old numbered slots are read into their own fields and not copied into the arrays, which
  // stay absent because their elements are missing.
  EXPECT_FALSE(s.activeQuestIdsJumper.has_value());
  EXPECT_FALSE(s.gamesInRowDoneJumper.has_value());
  EXPECT_FALSE(s.activeQuestIdsDropper.has_value());
  // Missing elements leave the defaults of SaveState, so changing a default there changes how old
  // records read.
  EXPECT_EQ(s.level, 0);
  EXPECT_EQ(s.lastKeysChestOpenDay, 0);
  EXPECT_FALSE(s.sounds);
  EXPECT_EQ(s.activeQuestId1, 5);
  EXPECT_EQ(s.gamesInRowDone2, 2);
}

TEST(Serializer, EmptyArrayDiffersFromAbsentOne) {
  // Both spellings of empty count: a self-closing element, and one holding only a line break and
  // indentation.
  SaveState s = Decode(
      "<SaveState><activeQuestIdsDropper /><gamesInRowDoneDropper>\n  "
      "</gamesInRowDoneDropper></SaveState>");
  ASSERT_TRUE(s.activeQuestIdsDropper.has_value());
  EXPECT_TRUE(s.activeQuestIdsDropper->empty());
  ASSERT_TRUE(s.gamesInRowDoneDropper.has_value());
  EXPECT_FALSE(s.activeQuestIdsJumper.has_value());
  // Encoding again must keep the difference: the empty array is written and the absent one is not.
  std::string text = Encode(s);
  EXPECT_NE(text.find("<activeQuestIdsDropper />"), std::string::npos);
  EXPECT_EQ(text.find("activeQuestIdsJumper"), std::string::npos);
}

TEST(Serializer, SetMembersCollapse) {
  // Ints are compared after parsing, so 1 and 01 are one member.
  SaveState s = Decode(
      "<SaveState><endedSeasonalEvents><string>a</string><string>a</string><string>b</string></"
      "endedSeasonalEvents>"
      "<currentSeasonalEventClaimedRewards><int>1</int><int>01</int></"
      "currentSeasonalEventClaimedRewards></SaveState>");
  EXPECT_EQ(s.endedSeasonalEvents, (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(s.currentSeasonalEventClaimedRewards, (std::set<int>{1}));
}

TEST(Serializer, WhitespaceStringValuesSurvive) {
  // A lone blank between the tags is the value itself, not indentation, so it is kept.
  SaveState s = Decode("<SaveState><currentSeasonalEventId> </currentSeasonalEventId></SaveState>");
  EXPECT_EQ(s.currentSeasonalEventId, " ");
  EXPECT_EQ(Decode("<SaveState><currentSeasonalEventId /></SaveState>").currentSeasonalEventId, "");
}

// Mixed content: text, CDATA, comments and processing instructions in one value. Comments and
// processing instructions drop out; whitespace between them and the end tag is indentation.
struct MixedValue {
  const char* label;
  // Placed as is between the tags of the string field, so it may hold markup.
  const char* inner;
  const char* expected;
};

class SerializerMixedValue : public testing::TestWithParam<MixedValue> {};

TEST_P(SerializerMixedValue, JoinsTheTextRuns) {
  // The coins element carries blanks and a comment as well, so each case also checks that a number
  // is still read around them.
  SaveState s = Decode(std::string("<SaveState><currentSeasonalEventId>") + GetParam().inner +
                       "</currentSeasonalEventId><coins> 7 <!--c--> </coins></SaveState>");
  EXPECT_EQ(s.currentSeasonalEventId, GetParam().expected);
  EXPECT_EQ(s.coins, 7);
}

// Blanks that stand alone beside a comment or instruction are dropped, whereas blanks inside CDATA
// are always content: "a", " b " and "c" join to "a b c", and a CDATA section of one space stays a
// space.
INSTANTIATE_TEST_SUITE_P(
    Values, SerializerMixedValue,
    testing::Values(MixedValue{"CommentThenBlankBeforeEnd", "x<!--c--> ", "x"},
                    MixedValue{"InstructionThenBlankBeforeEnd", "a<?p q?> ", "a"},
                    MixedValue{"BlankThenComment", " <!--c-->x", "x"},
                    MixedValue{"TextAroundComment", "a<!--c-->b", "ab"},
                    MixedValue{"TextAroundCdata", "a<![CDATA[ b ]]>c", "a b c"},
                    MixedValue{"CdataFirst", "<![CDATA[b]]>c", "bc"},
                    MixedValue{"CdataOnly", "<![CDATA[ ]]>", " "}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CloudSaveBytes, AsciiPassesAndEveryOtherCharacterIsOneQuestionMark) {
  // "Zima" + z with dot (2 bytes) + euro (3 bytes) + emoji (4 bytes) + a stray continuation byte.
  std::string text = "Zima\xC5\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\x80.";
  std::vector<uint8_t> bytes = CloudSaveBytes::FromText(text);
  // The 15 bytes become 9: each of the three multi-byte characters and the stray byte yields one
  // mark, so the count follows characters and not bytes.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Zima????.");
}

TEST(CloudSaveBytes, HighBytesReadAsQuestionMarks) {
  std::vector<uint8_t> bytes = {'a', 0x00, 0x7F, 0x80, 0xC5, 0xBC, 0xFF, 'z'};
  // This direction works byte by byte, so 0xC5 0xBC gives two marks where writing the same letter
  // gives one. The values 0x00 and 0x7F are ASCII and pass. The explicit length of 8 is needed
  // because the string would otherwise end at the embedded zero.
  EXPECT_EQ(CloudSaveBytes::ToText(bytes), std::string("a\0\x7F????z", 8));
}

TEST(CloudSaveBytes, NonAsciiSeasonalIdComesBackWithQuestionMark) {
  SaveState s;
  s.currentSeasonalEventId =
      "\xC5\xBC"
      "niwa";
  s.endedSeasonalEvents = {"caf\xC3\xA9"};
  std::string text = Encode(s);
  EXPECT_EQ(Decode(text), s);  // the local copy keeps it
  // The markup is all ASCII, so the text still parses after the trip; only the characters inside
  // values change.
  SaveState back = Decode(CloudSaveBytes::ToText(CloudSaveBytes::FromText(text)));
  EXPECT_EQ(back.currentSeasonalEventId, "?niwa");
  EXPECT_EQ(back.endedSeasonalEvents, (std::set<std::string>{"caf?"}));
}

}  // namespace
