// Open and save of clone data files with this program's settings.
#include "shell/file_open.h"

#include "model/app_state.h"
#include "platform/exe_path.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Binds the file object to the image and the fixed model code, with extra code 0, and accepts only
// a map revision equal to kMapRevision.
void Configure(cmcHcfFile& file, cmcEeprom& image) {
    file.SetImage(image);
    file.SetModelCode(kModelCode);
    file.SetExtraCode(0);
    file.SetMapRevCheck([](int revision) { return revision == kMapRevision; });
}

}  // namespace

// Loads straight into image with no signature or newer-data check and shows no message of its own.
FileErr LoadCloneFile(const std::string& path, cmcEeprom& image) {
    cmcHcfFile file;
    Configure(file, image);
    return file.LoadImage(path);
}

// The load goes into a copy; image is changed only when the load and both checks pass. A check
// failure is shown here; a failed load returns its code without a message from here.
FileErr OpenCloneFile(const std::string& path, cmcEeprom& image) {
    cmcEeprom scratch;
    scratch.Assign(image);
    FileErr result = LoadCloneFile(path, scratch);
    if (result != FileErr::None) return result;
    // The signature check comes first: a true result gives FileErr::Data; a true CheckNewer then
    // gives FileErr::Newer.
    if (cmcHcfFile::CheckSignature(scratch, false)) {
        result = FileErr::Data;
    } else if (cmcHcfFile::CheckNewer(scratch)) {
        result = FileErr::Newer;
    }
    if (result != FileErr::None) {
        cmcHcfFile::ShowMessage(result, path);
        return result;
    }
    image.Assign(scratch);
    return FileErr::None;
}

FileErr SaveCloneFile(const std::string& path, cmcEeprom& image) {
    cmcHcfFile file;
    Configure(file, image);
    file.SetMapRev(kMapRevision);
    file.SetLineBytes(16);
    file.SetComment(cmcHcfFile::CommentFromImage(image));
    // The whole image, 0x0000 through kImageSize - 1, written 16 bytes per line with its map
    // revision and a comment taken from the image.
    return file.SaveImage(path, {{0x0000, kImageSize - 1}});
}

std::string InitialFilePath(int modelType) {
    // The suffix text comes from GI_App_InitialFile_CPS for kModelCps and GI_App_InitialFile_MPT
    // for any other model.
    const char* keyword = modelType == kModelCps ? "CPS" : "MPT";
    return DataFolder() + "KLR52M" +
           cmcGTex::Current().GetText(std::string("GI_App_InitialFile_") + keyword, 0);
}

}  // namespace klr
