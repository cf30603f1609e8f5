package com.zenko.plugin.util;

public interface IFMyAdsNetA {
    void onNativeLoaded();

    void onNativeLoadFail(String error);
}
