#include "Services/ServicesManager.h"

ServicesManager* ServicesManager::instance = nullptr;

void ServicesManager::OpenCloudSave(bool saving) { (void)saving; }
