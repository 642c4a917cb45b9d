#include "numbers/big_integer.h"
