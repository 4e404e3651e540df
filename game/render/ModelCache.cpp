#include "render/ModelCache.h"

#include <map>

namespace {
std::map<std::string, ModelImported*>& cache() {
    // Never destroyed, like the models it holds: code running at exit may still look models up.
    static auto* models = new std::map<std::string, ModelImported*>();
    return *models;
}
}  // namespace

ModelImported* findCachedModel(const std::string& key) {
    auto found = cache().find(key);
    return found == cache().end() ? nullptr : found->second;
}

void cacheModel(const std::string& key, ModelImported* model) { cache()[key] = model; }
