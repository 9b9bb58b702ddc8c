/*
 * Fills a view model's inputs from one application context, the overload being chosen by the
 * model's type. A test builds the context and the model, then calls this before driving the model.
 * The two overloads that hand over platform services also accept replacements for the context's
 * own.
 */
#pragma once

#include "presentation/admin/AdminLoginModel.h"
#include "presentation/admin/AdminProductsScreenModel.h"
#include "presentation/admin/AdminSettingsScreenModel.h"
#include "presentation/context/AppContext.h"
#include "presentation/vitrin/VitrinScreenModel.h"

#include <memory>

// Hands a view model the objects of `context` its QML page hands it (`App.prices`, ...), for
// tests that drive view models without QML.
inline void connectInputs(VitrinScreenModel &model, AppContext &context,
                          PlatformServices *platform = nullptr)
{
    model.setPrices(context.pricesStream());
    model.setProfile(context.storeProfile());
    model.setNews(context.news());
    model.setRouter(context.router());
    model.setSettings(context.appSettings());
    // Null means the context's own platform services; a test passes others to watch or replace
    // what the model asks of the system.
    model.setPlatform(platform ? platform : context.platform());
    model.setApiBase(context.apiBase());
}

inline void connectInputs(AdminLoginModel &model, AppContext &context)
{
    // setApi() takes a pointer while adminApi() gives a reference, so the model works on the
    // context's own client.
    model.setApi(&context.adminApi());
    model.setRouter(context.router());
    model.setAdminProducts(context.adminProducts());
}

inline void connectInputs(AdminProductsScreenModel &model, AppContext &context)
{
    model.setAdminProducts(context.adminProducts());
    model.setHasCustomAdminSettings(context.hasCustomAdminSettings());
    model.setApi(&context.adminApi());
    model.setRouter(context.router());
}

inline void connectInputs(AdminSettingsScreenModel &model, AppContext &context,
                          PlatformServices *platform = nullptr)
{
    model.setSettings(context.appSettings());
    model.setRouter(context.router());
    model.setPlatform(platform ? platform : context.platform());
}
