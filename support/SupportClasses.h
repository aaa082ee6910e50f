#pragma once

// Registers the setup supporter with the form-description reader; safe to call more than once.
void RegisterSupportClasses();
