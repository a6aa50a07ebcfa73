// UnitNumber: an MPT 1327 address (prefix and ident) with its dialled form, in either numbering
// scheme (fleets of MPT 1343, or the fixed 810-ident blocks of the CPS scheme).
#pragma once

#include <string>

#include "image/eeprom.h"

namespace klr {

constexpr int kSchemeMpt = 0;
constexpr int kSchemeCps = 1;

constexpr int kKindIndividual = 0;
constexpr int kKindGroup = 1;
constexpr int kKindEither = 2;

// Image places of the numbering.
constexpr int kOwnPrefixAddr = 3372;
constexpr int kIndBaseAddr = 3514;
constexpr int kGrpBaseAddr = 3516;
constexpr int kHighestIndAddr = 3518;
constexpr int kHighestGrpAddr = 3520;
constexpr int kCpsIndFleetAddr = 4337;
constexpr int kCpsGrpFleetAddr = 4338;
constexpr int kCpsClassEndAddr = 3763;  // three bytes: large, middle, small

class UnitNumber {
public:
    explicit UnitNumber(int scheme);
    // A number of the given kind with the own prefix, fleet bases and class table of the image.
    UnitNumber(int scheme, int kind, const cmcEeprom& image);

    // CPS class ends (the fourth is always 10); builds the class table.
    void SetClassEnds(int large, int middle, int small);

    void SetPrefix(int p);
    void SetShownPrefix(int s) { SetPrefix(s - 200); }
    int ShownPrefix() const { return prefix + 200; }
    bool PrefixOk() const { return prefixValid && prefix >= 0 && prefix <= 127; }

    void SetFromIdent(int i);                 // CPS only
    void SetFromFleetAndIdent(int b, int i);  // MPT only
    void SetDialled(int f, int n);
    void SetMember(int b, int n);
    int ShownFleet() const;
    int ShownMember() const;
    bool NumberOk();
    // Digits only, 3, 5 or 8 long (blanks and tabs ignored); false leaves the number unchanged.
    bool ParseDialled(const std::string& text, int kind);

    // Member base of MPT 1343 for a kind under the current threeDigit.
    int Base(int k) const;

    // CPS: ident -> (fleet, member), and back (0 when the pair does not exist).
    void IdentToFleet(int i, int& f, int& n) const;
    int FleetToIdent(int f, int n) const;

    int scheme;
    bool prefixValid = false;
    bool numberValid = false;
    bool threeDigit = false;
    int kind = kKindEither;
    int classEnd[4] = {0, 0, 0, 10};
    int fleetLo[4] = {0, 0, 0, 0};
    int fleetHi[4] = {0, 0, 0, 0};
    int identEnd[4] = {0, 0, 0, 0};
    int indBase = -1;
    int grpBase = -1;
    int indMax = -1;
    int grpMax = -1;
    int prefix = 0;
    int fleet = 0;
    int member = 0;
    int ident = 0;

private:
    void BuildClassTable();
    bool numberSet_ = false;
};

// Fleets per 810-ident block of each CPS class: large, middle, small, rest.
constexpr int kCpsFleetsPerBlock[4] = {2, 2, 3, 6};

}  // namespace klr
