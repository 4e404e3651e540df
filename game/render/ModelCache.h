// Level models shared by key (model name + shader name); entries live until exit.
#pragma once
#include <string>

class ModelImported;

ModelImported* findCachedModel(const std::string& key);
void cacheModel(const std::string& key, ModelImported* model);
