/*
 * Supplies a shared list of labelled save texts for tests of the decoder's refusals. It runs from
 * broken documents through wrong root elements to fields whose content does not fit their type.
 * The labels name the cases.
 */
#pragma once

#include <string>
#include <vector>

// Stored texts that must each fail to decode as a whole.
struct MalformedSaveText {
  const char* label;
  // A std::string, because one text contains a NUL character that a C string would end at.
  std::string text;
};

inline std::vector<MalformedSaveText> MalformedSaveTexts() {
  // Wraps a field in a correct root, so that the field alone is what makes the text malformed.
  auto in = [](const std::string& body) { return "<SaveState>" + body + "</SaveState>"; };
  // NulInside passes its length, 54: 27 characters, the NUL and 26 more. Without it the text would
  // stop at the NUL and equal the Unclosed case. The range rows lie one past the int limits on
  // either side. The last row puts a bad field after good ones, where a decoder must refuse the
  // whole text and not keep the coins and gems.
  return {
      {"Empty", ""},
      {"NotXml", "coins=5"},
      {"Unclosed", "<SaveState><coins>5</coins>"},
      {"MismatchedEnd", "<SaveState><coins>5</gems></SaveState>"},
      {"TwoRoots", "<SaveState /><SaveState />"},
      {"TextAfterRoot", "<SaveState /> trailing"},
      {"TextBeforeRoot", "leading <SaveState />"},
      {"CdataAfterRoot", "<SaveState /><![CDATA[x]]>"},
      {"NulInside", std::string("<SaveState><coins>5</coins>\0<gems>1</gems></SaveState>", 54)},
      {"WrongRoot", "<Save><coins>5</coins></Save>"},
      {"RootCaseDiffers", "<savestate />"},
      {"PrefixedRoot", "<q:SaveState xmlns:q=\"urn:q\" />"},
      {"RootInDefaultNamespace", "<SaveState xmlns=\"urn:q\" />"},
      {"IntEmpty", in("<coins />")},
      {"IntWhitespaceOnly", in("<coins> </coins>")},
      {"IntTrailingLetters", in("<coins>12a</coins>")},
      {"IntTwoNumbers", in("<coins>1 2</coins>")},
      {"IntHex", in("<coins>0x10</coins>")},
      {"IntDecimalPoint", in("<coins>1.0</coins>")},
      {"IntGrouped", in("<coins>1,000</coins>")},
      {"IntSignOnly", in("<coins>-</coins>")},
      {"IntTwoSigns", in("<coins>+-1</coins>")},
      {"IntAboveRange", in("<coins>2147483648</coins>")},
      {"IntBelowRange", in("<coins>-2147483649</coins>")},
      {"IntHuge", in("<coins>99999999999999999999999</coins>")},
      {"IntWithChildElement", in("<coins><int>5</int></coins>")},
      {"BoolCapitalised", in("<sounds>True</sounds>")},
      {"BoolYes", in("<sounds>yes</sounds>")},
      {"BoolTwo", in("<sounds>2</sounds>")},
      {"BoolEmpty", in("<music></music>")},
      {"StringWithChildElement", in("<currentSeasonalEventId><b>x</b></currentSeasonalEventId>")},
      {"ArrayItemNotInt",
       in("<activeQuestIdsJumper><int>0</int><int>x</int></activeQuestIdsJumper>")},
      {"ArrayItemEmpty", in("<gamesInRowDoneDropper><int /></gamesInRowDoneDropper>")},
      {"SetItemNotInt", in("<currentSeasonalEventClaimedRewards><int>one</int></"
                           "currentSeasonalEventClaimedRewards>")},
      {"BadFieldAfterGoodOnes", in("<coins>5</coins><gems>7</gems><keys>k</keys>")},
  };
}
