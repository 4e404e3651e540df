/*
 * Parses the two id lists into packed vendor-product numbers and decides for each pad whether it
 * may play. readList splits a list at commas and newlines, keeps every well-formed
 * "vendor/product" pair, and stores the other entries as written for unreadableEntries. allows
 * checks only the except list when it has entries, and otherwise the ignore list. idsOfGuid pulls
 * the two ids out of a GUID string so allowsGuid can apply the same test.
 */
#include "core/ControllerFilter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

// One hex number of at most 16 bits, "0x" in front or not.
bool readId(std::string text, std::uint16_t& id) {
    text = trimmed(text);
    // The prefix is stripped only when digits follow it, so "0x" on its own fails the hex check
    // below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
    // At most four hex digits, so the value always fits in 16 bits.
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    id = static_cast<std::uint16_t>(std::strtoul(text.c_str(), nullptr, 16));
    return true;
}

std::uint32_t key(std::uint16_t vendor, std::uint16_t product) {
    // Vendor in the upper 16 bits and product in the lower 16: 0x28de/0x1142 becomes 0x28de1142.
    return static_cast<std::uint32_t>(vendor) << 16 | product;
}

}  // namespace

ControllerFilter::ControllerFilter(const std::string& ignoreList, const std::string& exceptList) {
    readList(ignoreList, ignored);
    readList(exceptList, only);
}

void ControllerFilter::readList(const std::string& text, std::vector<std::uint32_t>& into) {
    size_t start = 0;
    // The <= lets a list that ends in a separator reach its empty last entry; empty entries, as in
    // "a,,b", are skipped.
    while (start <= text.size()) {
        size_t end = text.find_first_of(",\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (entry.empty()) continue;
        const size_t slash = entry.find('/');
        std::uint16_t vendor = 0, product = 0;
        if (slash == std::string::npos || !readId(entry.substr(0, slash), vendor) ||
            !readId(entry.substr(slash + 1), product)) {
            unreadable.push_back(entry);
            continue;
        }
        into.push_back(key(vendor, product));
    }
}

bool ControllerFilter::allows(std::uint16_t vendor, std::uint16_t product) const {
    const std::uint32_t id = key(vendor, product);
    // When the except list has entries, the ignore list is not consulted.
    if (!only.empty()) return std::find(only.begin(), only.end(), id) != only.end();
    return std::find(ignored.begin(), ignored.end(), id) == ignored.end();
}

bool ControllerFilter::allowsGuid(const std::string& guid) const {
    const auto [vendor, product] = idsOfGuid(guid);
    return allows(vendor, product);
}

std::pair<std::uint16_t, std::uint16_t> ControllerFilter::idsOfGuid(const std::string& guid) {
    if (guid.size() != 32 || !std::all_of(guid.begin(), guid.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        }))
        return {0, 0};
    // Eight 16-bit words, each written low byte first: the bus, a checksum, the vendor, 0,
    // the product, 0, the version, 0. Without the zeros the words hold something else (a
    // name, XInput's marker) and there are no ids.
    auto word = [&](int i) {
        // Each word is four digits stored low byte first; swapping the two pairs gives the value,
        // so "5e04" reads as 0x045e.
        const std::string low = guid.substr(static_cast<size_t>(4 * i), 2), high = guid.substr(static_cast<size_t>(4 * i + 2), 2);
        return static_cast<std::uint16_t>(std::strtoul((high + low).c_str(), nullptr, 16));
    };
    if (word(3) != 0 || word(5) != 0) return {0, 0};
    return {word(2), word(4)};
}
