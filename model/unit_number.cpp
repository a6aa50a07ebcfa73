// UnitNumber: conversions between idents and dialled numbers, and their checks.
#include "model/unit_number.h"

#include <algorithm>

#include "model/image_fields.h"
#include "platform/ui_services.h"

namespace klr {

// Starting values before any image is read. CPS starts at fleet 20, member 200, with three-digit
// members, and builds its class table from the default ends {0,0,0,10}: classes 0 to 2 are then
// empty, and class 3 spans fleets 20 to 79 and idents up to 8100. MPT starts at fleet 2, member
// 20.
UnitNumber::UnitNumber(int s) : scheme(s) {
    if (scheme == kSchemeCps) {
        fleet = 20;
        member = 200;
        threeDigit = true;
        BuildClassTable();
    } else {
        fleet = 2;
        member = 20;
    }
}

// Runs the one-argument constructor first, then replaces its defaults with values read from the
// image.
UnitNumber::UnitNumber(int s, int k, const cmcEeprom& image) : UnitNumber(s) {
    kind = k;
    SetPrefix(image.GetByte(kOwnPrefixAddr));
    if (scheme == kSchemeCps) {
        indBase = image.GetByte(kCpsIndFleetAddr);
        grpBase = image.GetByte(kCpsGrpFleetAddr);
        indMax = 899;
        grpMax = 999;
        SetClassEnds(image.GetByte(kCpsClassEndAddr), image.GetByte(kCpsClassEndAddr + 1),
                     image.GetByte(kCpsClassEndAddr + 2));
    } else {
        indBase = GetB16(image, kIndBaseAddr);
        grpBase = GetB16(image, kGrpBaseAddr);
        int hi = GetB16(image, kHighestIndAddr);
        int hg = GetB16(image, kHighestGrpAddr);
        // The digit count follows the highest number of this number's own kind only. The
        // individual and group maxima below both use the Base that results from it.
        threeDigit = (kind == kKindGroup ? hg : hi) >= 100;
        // For example, with indBase 1000, hi 250 and threeDigit set, Base gives 200 and indMax is
        // 1000 + 50 = 1050.
        indMax = indBase + (hi - Base(kKindIndividual));
        grpMax = grpBase + (hg - Base(kKindGroup));
    }
}

// Each end is capped at 10 and raised to at least the end before it, so the ends never decrease.
// For example, (4, 2, 12) becomes {4, 4, 10, 10}.
void UnitNumber::SetClassEnds(int large, int middle, int small) {
    classEnd[0] = std::min(large, 10);
    classEnd[1] = std::max(std::min(middle, 10), classEnd[0]);
    classEnd[2] = std::max(std::min(small, 10), classEnd[1]);
    classEnd[3] = 10;
    BuildClassTable();
}

// Class c covers the blocks from the previous end up to classEnd[c]. A class with no blocks gets
// all zeros, which both lookups skip. With ends {4,4,10,10}, class 0 spans fleets 20 to 27 and
// idents up to 3240; class 2 spans fleets 32 to 49 and idents up to 8100.
void UnitNumber::BuildClassTable() {
    int a = 0;
    for (int c = 0; c < 4; ++c) {
        int b = classEnd[c];
        if (a == b) {
            fleetLo[c] = fleetHi[c] = identEnd[c] = 0;
        } else {
            fleetLo[c] = a * kCpsFleetsPerBlock[c] + 20;
            fleetHi[c] = b * kCpsFleetsPerBlock[c] + 19;
            identEnd[c] = b * 810;
        }
        a = b;
    }
}

void UnitNumber::SetPrefix(int p) {
    prefix = p;
    prefixValid = true;
}

int UnitNumber::Base(int k) const {
    if (k == kKindGroup) return threeDigit ? 900 : 90;
    return threeDigit ? 200 : 20;
}

// The class is the first one whose identEnd reaches i; when no class does, the result is fleet 0,
// member 0. In class 0 each block gives its even fleet 700 individuals (200 upwards), then groups
// 900 to 999, and gives its odd fleet groups 900 to 909. So i=1 gives (20,200), i=750 gives
// (20,949) and i=801 gives (21,900).
void UnitNumber::IdentToFleet(int i, int& f, int& n) const {
    i = std::clamp(i, 1, 8100);
    int c = 0;
    while (c < 4 && identEnd[c] < i) ++c;
    if (c == 4) {
        f = n = 0;
        return;
    }
    int r;
    int count;
    if (c == 0) {
        r = (i - 1) % 810;
        f = ((i - 1) / 810) * 2 + 20;
        count = 700;
        if (r >= 800) {
            f += 1;
            r -= 800;
            count = 0;
        }
    } else {
        // Each fleet holds d idents: the first 7d/8 are individuals from 200 and the rest are
        // groups from 900. With three fleets per block, d=270 and 236 of them are individuals.
        int d = 810 / kCpsFleetsPerBlock[c];
        f = (i - 1) / d + 20;
        r = (i - 1) % d;
        count = 7 * d / 8;
    }
    n = r < count ? r + 200 : r - count + 900;
}

int UnitNumber::FleetToIdent(int f, int n) const {
    int c = 0;
    while (c < 4 && !(identEnd[c] != 0 && fleetLo[c] <= f && f <= fleetHi[c])) ++c;
    if (c == 4) return 0;
    int first;
    int groupStart;
    if (c == 0) {
        first = ((f - 20) / 2) * 810 + 1;
        groupStart = first + (f % 2 == 0 ? 700 : 800);
    } else {
        int d = 810 / kCpsFleetsPerBlock[c];
        first = d * (f - 20) + 1;
        groupStart = first + 7 * d / 8;
    }
    // There is no range check on the member here. The round trip below rejects any pair that
    // IdentToFleet would not produce, so (20,200) gives 1, while (21,200) gives 0.
    int i = (n >= 200 && n < 900) ? first + n - 200 : groupStart + n - 900;
    int backF = 0;
    int backN = 0;
    IdentToFleet(i, backF, backN);
    return (backF == f && backN == n) ? i : 0;
}

// The raw ident is stored, although IdentToFleet clamps it. An ident outside 1 to 8100 therefore
// still fails NumberOk.
void UnitNumber::SetFromIdent(int i) {
    if (scheme != kSchemeCps) Fatal("SetBy_ID\nNo support function.");
    ident = i;
    IdentToFleet(i, fleet, member);
    numberSet_ = true;
    NumberOk();
}

// In MPT the stored member is the ident's offset from the fleet base b.
void UnitNumber::SetFromFleetAndIdent(int b, int i) {
    if (scheme != kSchemeMpt) Fatal("SetBy_FNRealID\nNo support function.");
    fleet = b;
    ident = i;
    member = i - b;
    numberSet_ = true;
    NumberOk();
}

void UnitNumber::SetDialled(int f, int n) {
    if (scheme == kSchemeCps) {
        fleet = f;
        member = n;
        ident = FleetToIdent(f, n);
    } else {
        // This is the inverse of ShownFleet: shown fleet 2001 is stored as 2, and ShownFleet turns
        // 2 back into 2000 + 1. The shown member loses Base of the kind.
        fleet = 2 * f - 4000;
        member = n - Base(kind);
        ident = fleet + member;
    }
    numberSet_ = true;
    NumberOk();
}

// CPS has no fleet-base numbering, so this marks the number as unset and invalid.
void UnitNumber::SetMember(int b, int n) {
    if (scheme == kSchemeCps) {
        numberSet_ = false;
        numberValid = false;
        return;
    }
    fleet = b;
    member = n - Base(kind);
    ident = b + member;
    numberSet_ = true;
    NumberOk();
}

int UnitNumber::ShownFleet() const { return scheme == kSchemeCps ? fleet : 2000 + fleet / 2; }

int UnitNumber::ShownMember() const { return scheme == kSchemeCps ? member : member + Base(kind); }

bool UnitNumber::NumberOk() {
    bool ok = numberSet_;
    if (ok && scheme == kSchemeCps) {
        // The fleet plan ends at ident 8100: one above it would read as that last number (79916).
        ok = ident >= 1 && ident <= 8100;
        if (ok && kind != kKindEither) {
            int f = 0;
            int n = 0;
            IdentToFleet(ident, f, n);
            // In CPS the kind follows from the member: anything above 899 is a group.
            ok = (n > 899) == (kind == kKindGroup);
        }
    } else if (ok) {
        // In MPT, stored members run from 0 to the limit. For a three-digit individual that is 0
        // to 699, which is shown as 200 to 899.
        int limit = kind == kKindGroup ? (threeDigit ? 98 : 9) : (threeDigit ? 699 : 69);
        ok = ident >= 2 && ident <= 8100 && member >= 0 && member <= limit && fleet >= 2 && fleet <= 8100 &&
             ident <= (kind == kKindGroup ? grpMax : indMax);
    }
    numberValid = ok;
    return ok;
}

bool UnitNumber::ParseDialled(const std::string& text, int k) {
    std::string digits;
    // Any character other than a digit, blank or tab rejects the text before anything is changed.
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        if (c < '0' || c > '9') return false;
        digits.push_back(c);
    }
    // Read first, so the 3- and 5-digit forms keep the current prefix.
    int shown = ShownPrefix();
    int f;
    int n;
    if (digits.size() == 3) {
        n = std::stoi(digits);
        // Three digits give only the member. The fleet comes from the base of the kind, and
        // kKindEither takes the group base for members of 900 and above.
        f = (k == kKindGroup || (k == kKindEither && n >= 900)) ? grpBase : indBase;
    } else if (digits.size() == 5) {
        f = std::stoi(digits.substr(0, 2));
        n = std::stoi(digits.substr(2));
    } else if (digits.size() == 8) {
        // Eight digits are prefix, fleet and member: "20021900" gives shown prefix 200 (stored as
        // 0), fleet 21 and member 900.
        shown = std::stoi(digits.substr(0, 3));
        f = std::stoi(digits.substr(3, 2));
        n = std::stoi(digits.substr(5));
    } else {
        return false;
    }
    // The kind is stored before SetDialled, because the MPT conversion uses Base(kind).
    kind = k;
    SetShownPrefix(shown);
    SetDialled(f, n);
    return true;
}

}  // namespace klr
