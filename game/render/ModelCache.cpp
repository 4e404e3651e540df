#include "render/ModelCache.h"

#include <map>

namespace {
std::map<std::string, ModelImported*>& cache() {
    static std::map<std::string, ModelImported*> models;
    return models;
}
}  // namespace

ModelImported* findCachedModel(const std::string& key) {
    auto found = cache().find(key);
    return found == cache().end() ? nullptr : found->second;
}

void cacheModel(const std::string& key, ModelImported* model) { cache()[key] = model; }
