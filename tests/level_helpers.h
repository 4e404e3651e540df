// Shared pieces of the level tests: fixture files and small level texts built in code.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

namespace leveltest {

inline std::string fixtureDir() { return std::string(RIFT_FIXTURE_DIR) + "/levels"; }

inline std::string fixtureText(const std::string& name) {
    std::ifstream file(fixtureDir() + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline std::string vec3Xml(const std::string& tag, const std::string& x = "0", const std::string& y = "0",
                           const std::string& z = "0") {
    return "<" + tag + "><x>" + x + "</x><y>" + y + "</y><z>" + z + "</z></" + tag + ">";
}

// The six required children of an object element.
inline std::string objectBody(const std::string& name, const std::string& shader) {
    return "<name>" + name + "</name>" + vec3Xml("pos") + vec3Xml("rot") + vec3Xml("scale", "1", "1", "1") +
           "<weight>0</weight><shader>" + shader + "</shader>";
}

inline std::string objectXml(const std::string& name, const std::string& shader) {
    return "<object>" + objectBody(name, shader) + "</object>";
}

// An object "crate" without a model, with one required child replaced (empty: left out);
// field "extra" keeps every child and appends the text.
inline std::string objectWith(const std::string& field, const std::string& replacement) {
    const std::string children[][2] = {{"name", "<name>crate</name>"},
                                       {"pos", vec3Xml("pos")},
                                       {"rot", vec3Xml("rot")},
                                       {"scale", vec3Xml("scale", "1", "1", "1")},
                                       {"weight", "<weight>0</weight>"},
                                       {"shader", "<shader>None</shader>"}};
    std::string body;
    for (const auto& child : children) body += child[0] == field ? replacement : child[1];
    if (field == "extra") body += replacement;
    return "<object>" + body + "</object>";
}

inline std::string levelWith(const std::string& objects, const std::string& offset = vec3Xml("offset")) {
    return "<level xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" + offset + "<elements>" + objects +
           "</elements></level>";
}

}  // namespace leveltest
