#include "game/services/PrivacyManager.h"
