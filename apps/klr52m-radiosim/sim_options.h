// Command-line options of the emulated radio, faults included.
#pragma once

#include <string>

namespace klr::sim {

// A read that never ends: after the last data frame, no end frame but more valid frames.
enum class Endless { No, Wrap, Last };

struct CloneFaults {
    bool silent = false;            // never answers
    bool wrongModel = false;        // identify answer carries another model word
    bool wrongCommand = false;      // identify answered with E2 instead of E1
    bool shortInfo = false;         // information block of 40 bytes
    int byte35 = 5;                 // byte 35 of the information block
    int badChecksumAt = -1;         // read: data frame n (from 0) has a wrong checksum
    bool lowerCase = false;         // read: data frames in lower-case hex
    int outOfRangeAt = -1;          // read: data frame n carries address 0x2000
    int overflowAt = -1;            // read: data frame n replaced by an endless frame
    int repeatAt = -1;              // read: data frame n repeats frame n-1 (a gap, right count)
    int noiseAt = -1;               // read: line noise (no FE) just before data frame n
    int strayFeAt = -1;             // read: an FE in the middle of data frame n's body
    int stallAfter = -1;            // read: stop sending after n data frames
    bool wrongEndCount = false;     // read: end frame count one too high
    bool refuseWrite = false;       // write: acknowledge with status 01
    int hangUpAfter = -1;           // read or write: pull the cable after n data frames
    Endless endless = Endless::No;  // read: the image again from address 0, or its last frame again
    int wrongByteAt = -1;           // write: the byte at this address is stored inverted
};

struct SimOptions {
    std::string link;   // symlink to create for the slave path
    std::string image;  // clone data file to load
    std::string save;   // where a written image goes (default: the loaded file)
    bool paced = false;
    bool echo = false;
    bool verbose = false;
    CloneFaults faults;
};

}  // namespace klr::sim
