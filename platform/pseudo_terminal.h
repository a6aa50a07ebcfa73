// A pseudo-terminal pair: the master side for an emulated radio or a test, the slave side's path
// for the program under test.
#pragma once

#include <string>

namespace klr {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a raw, non-blocking pair. The slave side stays open too, so the master never sees a
    // hang-up while the program under test opens and closes the port.
    bool Open();
    void Close();
    int Master() const { return master_; }
    // A descriptor of the slave side, for reading the line settings the other end chose.
    int Slave() const { return slave_; }
    const std::string& SlavePath() const { return slavePath_; }
    // Line speed currently set on the slave side (0 when unknown).
    unsigned SlaveBaud() const;
    const std::string& LastError() const { return error_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::string error_;
};

}  // namespace klr
