// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Product names for the MIDI devices: what the system calls a port, made to fit the 31
// characters a device name may have, and unique within one direction.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform::sound {

// The first bytes of `name` that fit in `limit`, never cutting a UTF-8 sequence in two.
std::string cutName(const std::string& name, std::size_t limit);

// The port name without the " client:port" numbers that the ALSA sequencer appends: they follow
// the order in which clients and cards appeared, so a stored name would not find its port again
// after a reboot, a replug or on another computer.
std::string withoutAlsaAddress(const std::string& systemName);

// One name per entry, in order: cut to 31 characters; a name already given (or in `taken`) gets
// " 2", " 3", ... appended, its stem shortened so that the whole still fits.
std::vector<std::string> uniqueNames(const std::vector<std::string>& systemNames,
                                     const std::vector<std::string>& taken = {});

}  // namespace platform::sound
