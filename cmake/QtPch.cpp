// SPDX-License-Identifier: GPL-3.0-or-later
// The translation unit that builds the shared Qt precompiled header (cmake/QtPch.cmake).
