#pragma once
// cnkeyB: the Chinese keyboard. Its text is GBK (ASCII bytes and two-byte characters); letters
// typed in pinyin mode are looked up in the image's pinyin table (pinyin.h) and a touched
// candidate enters its character. Key 0xF4 switches to direct input, 0xF3 locks shift.

#include "emulator/elements/touchkinds/cnkeybrecord.h"

namespace vimbrel::elements {

void cnkeyB_touch();
// The cnkeyB and pinyin state back to the start (registration, tests).
void resetCnkeyB();

}  // namespace vimbrel::elements
