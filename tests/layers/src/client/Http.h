/*
 * The client layer's one call; it hands back a model Price, an include pointing down a layer.
 */
#pragma once

#include "model/Price.h"

Price fetchPrice();
