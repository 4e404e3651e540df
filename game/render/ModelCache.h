// Level models shared by key (model name + shader name); entries live until exit.
// The level loader looks a key up and, on a miss, loads the model and stores it.
#pragma once
#include <string>

class ModelImported;

ModelImported* findCachedModel(const std::string& key);
void cacheModel(const std::string& key, ModelImported* model);
