#include <zelk/util/Service.h>

Service::~Service() = default;
