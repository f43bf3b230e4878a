// Picture look-up in a package or a skin folder, and the pictures a load has decoded.
#include "skin/data/sSkinImageSource.h"

#include <filesystem>

namespace skin {
namespace {

// Prefix of the identity a package entry is decoded under. An entry named "BTN" becomes
// "package:BTN", and that string is its key in TsDecodedPictures.
constexpr std::string_view kPackageIdentity = "package:";

} // namespace

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Empty names and names containing '/' find nothing, so a match is always a direct child of
    // folder.
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    // The exact name is tried first, which needs no directory listing. Only when it is missing
    // does the loop below compare every entry.
    if (fs::is_regular_file(fs::path(folder) / name, error))
        return name;
    // With an error_code, a folder that cannot be listed yields no entries instead of throwing,
    // and the result is empty.
    for (const fs::directory_entry& item : fs::directory_iterator(folder, error)) {
        const std::string candidate = item.path().filename().string();
        // When several entries differ from name only in letter case, the first one the iterator
        // yields wins, and directory order is unspecified. A directory with a matching name is
        // passed over.
        if (EqualsIgnoringCase(candidate, name) && item.is_regular_file(error))
            return candidate;
    }
    return {};
}

std::string WithoutTrailingSlashes(std::string path) {
    // Stops at size 1, so "/" stays "/" while "a//" becomes "a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// ---------------------------------------------------------------- decoded pictures

TsDecodedPictures::Picture TsDecodedPictures::Decode(const std::string& identity, std::span<const std::uint8_t> bytes,
                                                     std::string_view name) {
    // A known identity is never decoded twice. A recorded failure is thrown again as EPictureError
    // with the stored message; otherwise every caller gets the same shared Bitmap.
    if (const auto found = entries_.find(identity); found != entries_.end()) {
        if (!found->second.Failure.empty())
            throw EPictureError(found->second.Failure);
        return found->second.Decoded;
    }
    // The entry is created before decoding, so a failing decode still leaves a record that the
    // next call finds.
    Entry& entry = entries_[identity];
    // Counted before the attempt, so failed decodes are included in Decodes().
    ++decodes_;
    // The rest of the budget is the limit passed to ReadPicture. With a budget of 1,000,000 and
    // 600,000 pixels already decoded, the limit is 400,000.
    const std::uint64_t left = budget_ - pixels_;
    try {
        entry.Decoded.Bitmap = std::make_shared<Bitmap32>(ReadPicture(bytes, name, left));
        entry.Decoded.Format = DetectPictureFormat(bytes);
    } catch (const std::exception& failure) {
        // The message is kept for later calls, and the original exception is rethrown unchanged to
        // this caller.
        entry.Failure = failure.what();
        throw;
    }
    // Only a successful decode adds to pixels_. Width times height is taken in 64 bits, so an
    // 800×600 picture adds 480,000.
    pixels_ += std::uint64_t(entry.Decoded.Bitmap->Width()) * std::uint64_t(entry.Decoded.Bitmap->Height());
    return entry.Decoded;
}

std::shared_ptr<Bitmap32> TsDecodedPictures::Prepared(
    const std::string& identity, const std::function<std::shared_ptr<Bitmap32>(const Bitmap32&)>& make) {
    const auto found = entries_.find(identity);
    // Returns null when the identity was never decoded or its decode failed and left no bitmap.
    if (found == entries_.end() || !found->second.Decoded.Bitmap)
        return nullptr;
    Entry& entry = found->second;
    // make runs only while nothing is stored. Later calls return the stored bitmap whatever make
    // they pass, and a make that returns null is tried again next time.
    if (!entry.Prepared)
        entry.Prepared = make(*entry.Decoded.Bitmap);
    return entry.Prepared;
}

// ---------------------------------------------------------------- the source

std::optional<std::string> TsSkinImageSource::LocateInFolder(const std::string& name) const {
    std::error_code error;
    // The path goes straight to is_regular_file and skips the folder and its case-insensitive
    // search.
    if (!name.empty() && name.front() == '/') // an absolute path is taken as it is
        return std::filesystem::is_regular_file(name, error) ? std::optional(name) : std::nullopt;
    if (Folder.empty())
        return std::nullopt;
    const std::string file = FindFileIgnoringCase(Folder, name);
    // Folder is joined to the found name directly, so it must end with a separator.
    return file.empty() ? std::nullopt : std::optional(Folder + file);
}

std::optional<ByteArray> TsSkinImageSource::FindInFolder(const std::string& name) const {
    ByteArray bytes;
    const std::optional<std::string> path = LocateInFolder(name);
    // A path that ReadSkinFile does not read within kSkinFileLimit counts as not found, the same
    // as a missing file.
    if (!path || !ReadSkinFile(*path, bytes, kSkinFileLimit))
        return std::nullopt;
    return bytes;
}

std::optional<ByteArray> TsSkinImageSource::Find(const std::string& name) const {
    // With a package set, Folder is never searched, even if it is not empty.
    if (Package != nullptr) {
        if (const TvlImageItem* item = Package->FindImage(name))
            return item->Data;
        return std::nullopt;
    }
    return FindInFolder(name);
}

std::optional<TsSkinImageSource::Found> TsSkinImageSource::DecodeAt(const std::string& identity, const std::string& name,
                                                                   const TvlImageItem* item) const {
    // For an identity already held, an empty span is passed, since Decode then returns or rethrows
    // the stored entry. A package item's Data is decoded from where it lies, without reading a
    // file.
    if (Decoded->Holds(identity) || item != nullptr) // a package's bytes are decoded where they are
        return Found{identity, Decoded->Decode(identity, item ? std::span<const std::uint8_t>(item->Data)
                                                              : std::span<const std::uint8_t>(), name)};
    ByteArray bytes; // a file is read for its first decode only
    // A read failure returns nothing and creates no entry, so a later call for the same path reads
    // the file again.
    if (!ReadSkinFile(identity, bytes, kSkinFileLimit))
        return std::nullopt;
    return Found{identity, Decoded->Decode(identity, bytes, name)};
}

std::optional<TsSkinImageSource::Found> TsSkinImageSource::PictureInFolder(const std::string& name) const {
    const std::optional<std::string> path = LocateInFolder(name);
    return path ? DecodeAt(*path, name, nullptr) : std::nullopt;
}

std::optional<TsSkinImageSource::Found> TsSkinImageSource::Picture(const std::string& name) const {
    if (Package == nullptr)
        return PictureInFolder(name);
    const TvlImageItem* item = Package->FindImage(name);
    if (item == nullptr)
        return std::nullopt;
    // The identity is built from item->Name, not the requested name, so two names that find the
    // same item share one decode.
    return DecodeAt(std::string(kPackageIdentity) + item->Name, name, item);
}

} // namespace skin
