// klr52m-radiosim: an emulated TR-R52M on a pseudo-terminal, for tests, demos and training.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/klr52m-radiosim/adjust_side.h"
#include "apps/klr52m-radiosim/clone_side.h"
#include "apps/klr52m-radiosim/sim_line.h"
#include "apps/klr52m-radiosim/sim_options.h"
#include "image/clone_file.h"
#include "image/signature.h"
#include "link/clone_frames.h"
#include "platform/exe_path.h"
#include "platform/program_info.h"
#include "shell/file_open.h"
#include "texts/overlay_texts.h"

namespace klr::sim {

namespace {

// The only state the signal handler touches; the main loop checks it on each turn.
volatile std::sig_atomic_t gStop = 0;

// It only sets the flag. The loop ends at its next turn, so the link is still removed and the
// overlay cleared.
void OnSignal(int) { gStop = 1; }

const char* kUsage =
    "Usage: klr52m-radiosim [OPTIONS]\n"
    "An emulated TR-R52M radio on a pseudo-terminal, for trying and testing the programs\n"
    "without a radio: it answers identify, clone read and clone write (and the adjust\n"
    "utility's commands with --adjust). Give its port to the programs with --device PATH or\n"
    "KLR52M_COM<N>=PATH. It runs until it is stopped (Ctrl-C or SIGTERM).\n"
    "Options:\n"
    "  -h, --help           print this help and exit\n"
    "  --version            print the version and exit\n"
    "  --link PATH          also make PATH a symbolic link to the radio's port\n"
    "  --image FILE         the radio's memory, from a clone data file\n"
    "  --save FILE          where a written image is saved (default: the --image file)\n"
    "  --pace               move bytes no faster than the line speed in force\n"
    "  --echo               send every received byte back (a one-wire cable)\n"
    "  --verbose            say what the radio does, on stderr\n"
    "adjust utility:\n"
    "  --adjust             serve the adjust utility too (echo, E8 commands, readings)\n"
    "  --reading CH=V       E8 reading of channel byte CH (0..255) is V (0..255)\n"
    "  --bpf-peak Tn=V      signal detector peaks with filter point Tn (1..4) at V\n"
    "faults:\n"
    "  --silent  --wrong-model  --wrong-command  --short-info  --byte35 N\n"
    "  --bad-checksum N  --lower-case  --out-of-range N  --overflow N  --repeat N\n"
    "  --noise N  --stray-fe N  --stall-after N  --wrong-end-count  --refuse-write\n"
    "  --wrong-byte ADDRESS (a write stores the byte at ADDRESS inverted)\n"
    "  --hang-up-after N  --endless  --endless-last\n"
    "Frame numbers count data frames from 0. The port's path is printed on stdout.\n"
    "Exit status:\n"
    "  0   stopped by Ctrl-C or SIGTERM\n"
    "  64  unknown option or bad value\n"
    "  66  the --image file cannot be used\n"
    "  71  no pseudo-terminal could be made\n"
    "  73  the --link cannot be made\n";

// The problem is printed, then the whole usage text; 64 is the status the help lists for a bad
// option or value.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "klr52m-radiosim: %s\n%s", problem.c_str(), kUsage);
    return 64;
}

// The image a radio fresh from the factory might hold: it passes the program's checks.
void FactoryImage(cmcEeprom& image) {
    // Each byte is a*13+7 kept to 8 bits: address 20 gives 267, stored as 0x0B. The signature is
    // stamped after that, and the data revision byte is written after the signature.
    image.SetSize(kImageSize);
    for (int a = 0; a < kImageSize; ++a) image.Data()[a] = static_cast<std::uint8_t>(a * 13 + 7);
    StampSignature(image);
    image.Data()[kDataRevisionAddress] = 0x02;
}

}  // namespace

int Main(int argc, char** argv) {
    // --help and --version are answered before any other option is parsed.
    if (AnswerInfoOptions(argc, argv, "klr52m-radiosim", kUsage)) return 0;
    SimOptions o;
    AdjustSimOptions adjust;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // text consumes the next argument. A missing value ends the process at once with status 64
        // through Usage.
        auto text = [&]() -> std::string {
            if (i + 1 >= argc) { std::exit(Usage(a + " needs a value")); }
            return argv[++i];
        };
        // Base 0 takes decimal, 0x hex or leading-0 octal. An empty value, trailing characters or
        // a negative number ends the process with 64.
        auto number = [&]() {
            std::string v = text();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 0);
            if (v.empty() || *end || n < 0) std::exit(Usage(a + " needs a number"));
            return static_cast<int>(n);
        };
        CloneFaults& f = o.faults;
        if (a == "--link")
            o.link = text();
        else if (a == "--image")
            o.image = text();
        else if (a == "--save")
            o.save = text();
        else if (a == "--pace")
            o.paced = true;
        else if (a == "--echo")
            o.echo = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--adjust")
            adjust.enabled = o.echo = true;
        else if (a == "--reading") {
            // --adjust (just above) also turns echo on. A malformed --reading or --bpf-peak
            // returns 64.
            if (!adjust.ParseReading(text())) return Usage("--reading needs CH=V");
        } else if (a == "--bpf-peak") {
            if (!adjust.ParseBpfPeak(text())) return Usage("--bpf-peak needs Tn=V");
        } else if (a == "--silent")
            f.silent = true;
        else if (a == "--wrong-model")
            f.wrongModel = true;
        else if (a == "--wrong-command")
            f.wrongCommand = true;
        else if (a == "--short-info")
            f.shortInfo = true;
        else if (a == "--byte35")
            f.byte35 = number();
        else if (a == "--bad-checksum")
            f.badChecksumAt = number();
        else if (a == "--lower-case")
            f.lowerCase = true;
        else if (a == "--out-of-range")
            f.outOfRangeAt = number();
        else if (a == "--overflow")
            f.overflowAt = number();
        else if (a == "--stall-after")
            f.stallAfter = number();
        else if (a == "--repeat")
            f.repeatAt = number();
        else if (a == "--noise")
            f.noiseAt = number();
        else if (a == "--stray-fe")
            f.strayFeAt = number();
        else if (a == "--wrong-end-count")
            f.wrongEndCount = true;
        else if (a == "--refuse-write")
            f.refuseWrite = true;
        else if (a == "--hang-up-after")
            f.hangUpAfter = number();
        else if (a == "--endless")
            f.endless = Endless::Wrap;
        else if (a == "--endless-last")
            f.endless = Endless::Last;
        else if (a == "--wrong-byte")
            f.wrongByteAt = number();
        else
            return Usage("unknown option '" + a + "'");
    }

    // The overlay lives on Main's stack. It is made current for the whole run and cleared before
    // returning.
    cmcGTex overlay(OverlayPath());
    cmcGTex::SetCurrent(&overlay);

    // Without an image file the radio holds the model's default image, or failing that a
    // pattern that still passes the program's checks.
    cmcEeprom image(kImageSize);
    // The image comes from --image if given, else from the model's default file in the data
    // folder, else the factory pattern. A file that fails to load ends the run with 66.
    std::string imageFile = o.image;
    if (imageFile.empty() && std::filesystem::exists(DataFolder() + "KLR52M_MPT.hcf")) {
        imageFile = DataFolder() + "KLR52M_MPT.hcf";
    }
    if (imageFile.empty()) {
        FactoryImage(image);
    } else if (LoadCloneFile(imageFile, image) != FileErr::None) {
        return 66;
    }
    // savePath falls back to o.image, not imageFile. An image taken from the data folder is
    // therefore never saved unless --save is given, and writes stay in memory.
    std::string savePath = o.save.empty() ? o.image : o.save;
    auto save = [&]() {
        if (savePath.empty()) return;
        cmcHcfFile file;
        file.SetImage(image);
        file.SetModelCode(kModelCode);
        file.SetExtraCode(0);
        file.SetMapRev(kMapRevision);
        file.SetComment(cmcHcfFile::CommentFromImage(image));
        // Only the whole range 0..kImageSize-1 is saved. A failed save is not reported, and a good
        // one is reported only with --verbose.
        if (file.SaveImage(savePath, {{0, kImageSize - 1}}) == FileErr::None && o.verbose) {
            std::fprintf(stderr, "radiosim: image saved to %s\n", savePath.c_str());
        }
    };

    SimLine line;
    // Failing to make the pseudo-terminal ends the run with 71.
    if (!line.Open()) {
        std::fprintf(stderr, "klr52m-radiosim: %s\n", line.LastError().c_str());
        return 71;
    }
    line.SetPaced(o.paced);
    line.SetEcho(o.echo);
    if (!o.link.empty()) {
        std::error_code ec;
        // Removing first lets create_symlink replace an older link or file. create_symlink sets ec
        // again, so only its own error decides status 73.
        std::filesystem::remove(o.link, ec);
        std::filesystem::create_symlink(line.SlavePath(), o.link, ec);
        if (ec) {
            std::fprintf(stderr, "klr52m-radiosim: cannot link %s: %s\n", o.link.c_str(),
                         ec.message().c_str());
            return 73;
        }
    }
    // The port's path goes on stdout, flushed at once so a test reading the pipe gets it before
    // the loop starts.
    std::printf("%s\n", line.SlavePath().c_str());
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // With SIGPIPE ignored, writing to a closed pipe returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // Both sides share image. save captures image and savePath by reference, and both outlive the
    // loop.
    CloneSide clone(image, o.faults, save, o.verbose);
    AdjustSide adjustSide(image, clone, adjust, o.verbose);
    std::vector<FrameHandler*> handlers = {&clone};
    // The adjust side goes first. After noting identify, write request and data frames it returns
    // false, so the clone side still handles them. It hands its own end frame, with a count added,
    // to the clone side.
    if (adjust.enabled) handlers.insert(handlers.begin(), &adjustSide);

    FrameReceiver receiver;
    bool running = true;
    while (running && !gStop) {
        // A false result from Pump ends the loop.
        running = line.Pump(o.paced ? 1 : 5);
        std::uint8_t b;
        while (running && line.NextByte(b)) {
            // Bytes are fed one at a time and only complete frames are dispatched. The first
            // handler that returns true ends the dispatch of that frame.
            if (receiver.Feed(b) != FrameReceiver::Event::Frame) continue;
            for (FrameHandler* h : handlers) {
                if (h->Handle(receiver.Frame(), line)) break;
            }
        }
        // Every handler is polled on every turn, even without frames; this is how a clone read
        // keeps streaming. Finished, after a pulled cable, ends the run.
        for (FrameHandler* h : handlers) {
            h->Poll(line);
            if (h->Finished()) running = false;
        }
    }
    // The link is removed however the loop ended. The status is 0 whether the stop came from a
    // signal, Pump or a hang-up.
    if (!o.link.empty()) {
        std::error_code ec;
        std::filesystem::remove(o.link, ec);
    }
    cmcGTex::SetCurrent(nullptr);
    return 0;
}

}  // namespace klr::sim

// All the work is in klr::sim::Main.
int main(int argc, char** argv) { return klr::sim::Main(argc, argv); }
