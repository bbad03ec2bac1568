/*
 * Builds a version resource as a tree of nodes and then flattens it. EncodeVersionBlock assembles
 * the tree from the parsed version: fixed numbers in the root, a branch with the string table and
 * a branch with the translation. AppendNode writes the tree depth first into one buffer and fills
 * in a node's length once its children are out. Value lengths are set when the nodes are made, in
 * the unit their type calls for, and AppendNode copies them as given.
 */
#include "VersionBlock.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace quelt::rescomp {
namespace {

constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedInfoStructVersion = 0x00010000;
constexpr std::uint32_t kFileFlagsMask = 0x3F;  // every flag the fixed part defines
constexpr std::uint32_t kNoFileFlags = 0;
constexpr std::uint32_t kOsWindows32 = 0x00000004;
constexpr std::uint32_t kFileTypeApplication = 1;
constexpr std::uint32_t kNoSubtype = 0;
constexpr std::uint16_t kLanguageUsEnglish = 0x0409;
constexpr std::uint16_t kCodePageWindowsLatin1 = 1252;
// Must agree with the two constants above: the language is 0x0409 and 1252 is 0x04E4. Readers
// build this key from the translation entry to find the strings.
constexpr std::string_view kStringTableKey = "040904E4";  // the language and code page, in hex
constexpr unsigned kHalfShift = 16;

constexpr std::uint16_t kBinaryValue = 0;
constexpr std::uint16_t kTextValue = 1;

// Every node of the block has the same frame: total length, value length,
// value type, key, padding, value, padding, children. The length counts the
// node up to the end of its last child, without trailing padding.
struct Node {
    std::string key;
    std::uint16_t valueType = kTextValue;
    // In bytes for binary values, in UTF-16 code units for text.
    std::uint16_t valueLength = 0;
    Bytes value;
    std::vector<Node> children;
};

// Padding goes by the size of the buffer, so the root has to go into an empty one. For the
// Translation node the three numbers take 6 bytes and the key 24, padded from 30 to 32; with 4
// bytes of value the length is 36.
void AppendNode(Bytes& out, const Node& node) {
    // Padded before the start is taken, so the parent's length covers these bytes but this node's
    // does not.
    PadTo32Bits(out);
    const std::size_t start = out.size();
    AppendUint16(out, 0);  // length, patched below
    AppendUint16(out, node.valueLength);
    AppendUint16(out, node.valueType);
    AppendUtf16z(out, node.key);
    PadTo32Bits(out);
    out.insert(out.end(), node.value.begin(), node.value.end());
    for (const Node& child : node.children) {
        AppendNode(out, child);
    }
    const std::size_t length = out.size() - start;
    if (length > std::numeric_limits<std::uint16_t>::max()) {
        throw std::runtime_error("version block node \"" + node.key + "\" too long");
    }
    out[start] = static_cast<std::uint8_t>(length & 0xFFU);
    out[start + 1] = static_cast<std::uint8_t>(length >> 8U);
}

Node TextNode(std::string key, const std::string& text) {
    Node node{std::move(key), kTextValue, static_cast<std::uint16_t>(text.size() + 1), {}, {}};
    AppendUtf16z(node.value, text);
    return node;
}

// A node without a value of its own; the children follow the key directly.
Node BranchNode(std::string key, std::vector<Node> children) {
    return Node{std::move(key), kTextValue, 0, {}, std::move(children)};
}

std::uint32_t HighLow(std::uint16_t high, std::uint16_t low) {
    return (static_cast<std::uint32_t>(high) << kHalfShift) | low;
}

// The order is the layout of VS_FIXEDFILEINFO, 13 fields in 52 bytes; a field moved or left out
// would shift those after it.
Bytes FixedFileInfo(const FourPartVersion& version) {
    const auto& v = version.parts;
    Bytes out;
    AppendUint32(out, kFixedInfoSignature);
    AppendUint32(out, kFixedInfoStructVersion);
    for (int twice = 0; twice < 2; ++twice) {  // file version, then product version
        AppendUint32(out, HighLow(v[0], v[1]));
        AppendUint32(out, HighLow(v[2], v[3]));
    }
    AppendUint32(out, kFileFlagsMask);
    AppendUint32(out, kNoFileFlags);
    AppendUint32(out, kOsWindows32);
    AppendUint32(out, kFileTypeApplication);
    AppendUint32(out, kNoSubtype);
    AppendUint32(out, 0);  // file date, high half: none
    AppendUint32(out, 0);  // file date, low half
    return out;
}

}  // namespace

// Reads numbers and dots in turn: "1.0.0" stops at the missing third dot, "1..0.0" at the empty
// second number and "1.70000.0.0" at a part above 65535. Signs and spaces are refused too, as
// from_chars skips neither.
FourPartVersion FourPartVersion::Parse(const std::string& text) {
    FourPartVersion version;
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < version.parts.size(); ++i) {
        if (i > 0) {
            if (position == end || *position != '.') {
                throw std::invalid_argument("version \"" + text + "\" is not four numbers separated by dots");
            }
            ++position;
        }
        const auto [next, error] = std::from_chars(position, end, version.parts[i]);
        if (error != std::errc{}) {
            throw std::invalid_argument("version \"" + text + "\" is not four numbers separated by dots");
        }
        position = next;
    }
    if (position != end) {
        throw std::invalid_argument("version \"" + text + "\" has text after its fourth number");
    }
    return version;
}

std::string FourPartVersion::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i > 0 ? "." : "") + std::to_string(parts[i]);
    }
    return text;
}

Bytes EncodeVersionBlock(const FourPartVersion& version) {
    const std::string versionText = version.ToString();
    std::vector<Node> strings;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, std::string>>{
             {"CompanyName", ""},
             {"FileDescription", ""},
             {"FileVersion", versionText},
             {"InternalName", ""},
             {"LegalCopyright", ""},
             {"LegalTrademarks", ""},
             {"OriginalFilename", ""},
             {"ProductName", ""},
             {"ProductVersion", versionText},
             {"Comments", ""},
         }) {
        strings.push_back(TextNode(key, value));
    }

    Node translation{"Translation", kBinaryValue, 0, {}, {}};
    AppendUint16(translation.value, kLanguageUsEnglish);
    AppendUint16(translation.value, kCodePageWindowsLatin1);
    translation.valueLength = static_cast<std::uint16_t>(translation.value.size());

    Node root{"VS_VERSION_INFO", kBinaryValue, 0, FixedFileInfo(version), {}};
    root.valueLength = static_cast<std::uint16_t>(root.value.size());
    root.children.push_back(
        BranchNode("StringFileInfo", {BranchNode(std::string(kStringTableKey), std::move(strings))}));
    root.children.push_back(BranchNode("VarFileInfo", {translation}));

    Bytes out;
    AppendNode(out, root);
    return out;
}

}  // namespace quelt::rescomp
