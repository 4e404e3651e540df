// Which game controllers the player's system wants the game to leave alone. Launchers
// that remap a pad (Steam's virtual pad beside the physical one) say so in SDL's two
// variables, SDL_GAMECONTROLLER_IGNORE_DEVICES and ..._EXCEPT: lists of USB vendor and
// product ids ("0x28de/0x1142,0x045e/0x028e"). A game that read the physical pad as
// well would play it unmapped beside the remapped one. Pure logic; the pad reader
// (platform/Gamepads) builds one filter at start and asks it for each pad.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ControllerFilter {
public:
    ControllerFilter() = default;
    // The two variables' texts (a "@file" already replaced by the file's text); an empty
    // text is a variable that is not set. A non-empty except list wins, as in SDL: only
    // the pads it names play.
    ControllerFilter(const std::string& ignoreList, const std::string& exceptList);

    bool allows(std::uint16_t vendor, std::uint16_t product) const;
    // The same for a pad known by its SDL-style GUID (the window library's joystick GUID):
    // a GUID that carries no ids (Windows' XInput pads) counts as vendor and product 0.
    bool allowsGuid(const std::string& guid) const;

    // Entries of the lists that are no "vendor/product" pair of hex numbers, as written.
    const std::vector<std::string>& unreadableEntries() const { return unreadable; }

    // The vendor and product an SDL-style GUID of 32 hex digits carries; {0, 0} when it
    // carries none.
    static std::pair<std::uint16_t, std::uint16_t> idsOfGuid(const std::string& guid);

private:
    std::vector<std::uint32_t> ignored, only;  // vendor << 16 | product
    std::vector<std::string> unreadable;

    void readList(const std::string& text, std::vector<std::uint32_t>& into);
};
