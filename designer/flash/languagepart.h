#pragma once
// The multi-language part (MultiLanguage/MultiLanguage.bin): a table of one (address,
// length) entry per language, then per language a block of text records, each the bytes
// of one label's or textroll's text variable in that language. Built only for two or more
// languages; the language count is the settings block's byte 65.

#include "designer/flash/buildstate.h"

namespace kestrune {

constexpr int kMaxLanguageCount = 64;

bool makeMultiLanguageBin(BuildState &state, quint32 start, PartOutput *out);

}  // namespace kestrune
