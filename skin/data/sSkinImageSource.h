// Where a loading skin's pictures come from: the package converter of a packed skin, or the
// skin folder of a folder skin. Names in the options text are upper case; a package is searched
// by upper-cased entry name, a folder first by the exact name and then ignoring letter case
// (skin folders are often made on case-insensitive file systems).
//
// A load decodes each picture file once, however many keys name it, and all the pictures it
// decodes together stay within the skin pixel budget (SkinLimits.h): a skin whose sixteen keys
// name one huge file costs one decode, and a skin of many huge files is refused picture by
// picture once the budget is spent.
#pragma once

#include "skin/data/vlSkinPack.h"
#include "skin/pixels/codecs/SkinPictures.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace skin {

// The pictures one load has decoded, by file. Pictures handed out are shared: nothing writes
// into them in place (the hue and saturation shifts work on copies).
class TsDecodedPictures {
public:
    explicit TsDecodedPictures(std::uint64_t budget = kSkinPixelBudget.Value) : budget_(budget) {}

    struct Picture {
        std::shared_ptr<Bitmap32> Bitmap;
        PictureFormat Format = PictureFormat::Unknown;
    };
    // The picture of the file identity, decoded from bytes at its first use. A picture that
    // failed fails again with the same message (EPictureError) without another decode.
    Picture Decode(const std::string& identity, std::span<const std::uint8_t> bytes, std::string_view name);
    bool Holds(const std::string& identity) const { return entries_.contains(identity); }
    // A form of a decoded picture made for one use (a mask's premultiplied PNG), made once by
    // make and kept beside the picture.
    std::shared_ptr<Bitmap32> Prepared(const std::string& identity,
                                       const std::function<std::shared_ptr<Bitmap32>(const Bitmap32&)>& make);

    int Decodes() const { return decodes_; } // files decoded (tried), failures included
    std::uint64_t Pixels() const { return pixels_; } // of the pictures decoded

private:
    struct Entry {
        Picture Decoded;
        std::shared_ptr<Bitmap32> Prepared;
        std::string Failure;
    };
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t budget_;
    int decodes_ = 0;
    std::uint64_t pixels_ = 0;
};

struct TsSkinImageSource {
    const TvlSkinConvertor* Package = nullptr; // a packed skin
    std::string Folder; // a folder skin, with trailing "/"
    // Shared by the copies of one source: one load, one set of decoded pictures.
    std::shared_ptr<TsDecodedPictures> Decoded = std::make_shared<TsDecodedPictures>();

    // The picture file's bytes, or nothing when it is not found.
    std::optional<ByteArray> Find(const std::string& name) const;
    // Only the folder (common sections take bitmap files from the skin folder only).
    std::optional<ByteArray> FindInFolder(const std::string& name) const;

    // The picture a name finds, decoded (once per file); nothing when it is not found. A
    // picture that cannot be read, or does not fit what is left of the pixel budget, throws
    // EPictureError.
    struct Found {
        std::string Identity; // the file, however it was named
        TsDecodedPictures::Picture Picture;
    };
    std::optional<Found> Picture(const std::string& name) const;
    std::optional<Found> PictureInFolder(const std::string& name) const;

private:
    std::optional<std::string> LocateInFolder(const std::string& name) const;
    std::optional<Found> DecodeAt(const std::string& identity, const std::string& name, const TvlImageItem* item) const;
};

// The file name inside folder that equals name, exactly or else ignoring letter case; empty when
// there is none.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

// A path as the user typed it, without the separators after its last name ("Pewter/" ->
// "Pewter", "/" stays "/"): folders are named either way on a command line.
std::string WithoutTrailingSlashes(std::string path);

} // namespace skin
