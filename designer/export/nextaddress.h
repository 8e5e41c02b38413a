#pragma once
// The next free write address: the first variable word after every user variable that the
// widgets of the saved pages use, where new widgets take their addresses from.

#include <QString>

namespace kestrune {

class ProjectSession;
class StorageLog;

// Addresses from here up are the module's system variables.
constexpr int systemVariableStart = 0x7000;

struct NextWriteAddress {
    int address = 0;    // the word after the highest used one; 0 when full
    bool full = false;  // a variable reaches up to the system variables: no word is left
};

// Walks every widget line of every page of the page table (the page files on disk) and
// takes the largest end of the variables that each kind's addressSpans names, counting
// only those that start below systemVariableStart.
NextWriteAddress nextFreeWriteAddress(ProjectSession &session, const QString &projectFolder);

// Logs "New Widget write address: 0x...." or, when full, a red warning; returns the
// address that new widgets take.
int logNextWriteAddress(const NextWriteAddress &next, StorageLog &log);

}  // namespace kestrune
