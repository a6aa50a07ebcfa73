// The clone data file loader on arbitrary file contents: a load fails cleanly (the image as it
// was) or gives an image that saves and loads back to the same bytes.
#include "image/clone_file.h"

#include <cstdlib>

#include "tests/fuzz/fuzz_support.h"
#include "texts/overlay_texts.h"

using namespace klr;

namespace {

// As the cloning program opens and saves its files: this radio's header, map revision 5.
void Configure(cmcHcfFile& file, cmcEeprom& image) {
    file.SetImage(image);
    file.SetModelCode(kModelCode);
    file.SetExtraCode(0);
    file.SetMapRevCheck([](int revision) { return revision == 5; });
}

bool Same(const cmcEeprom& a, const cmcEeprom& b) {
    for (int k = 0; k < a.Size(); ++k) {
        if (a.GetByte(k) != b.GetByte(k)) return false;
    }
    return a.Size() == b.Size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietUi();
    static cmcGTex texts(fuzz::DataFolder() + "KLR52M.OVL");
    cmcGTex::SetCurrent(&texts);
    const std::string path = fuzz::InputFile(data, size, ".hcf");
    cmcEeprom image(kImageSize);
    image.Fill(0x5A);
    cmcEeprom before(kImageSize);
    before.Fill(0x5A);
    cmcHcfFile file;
    Configure(file, image);
    if (file.LoadImage(path) != FileErr::None) {
        if (!Same(image, before)) std::abort();  // a failed load changed the image
        return 0;
    }
    const std::string again = path + ".saved";
    file.SetMapRev(5);
    if (file.SaveImage(again, {{0, kImageSize - 1}}) != FileErr::None) std::abort();
    cmcEeprom reloaded(kImageSize);
    cmcHcfFile reader;
    Configure(reader, reloaded);
    if (reader.LoadImage(again) != FileErr::None || !Same(image, reloaded)) std::abort();
    return 0;
}
