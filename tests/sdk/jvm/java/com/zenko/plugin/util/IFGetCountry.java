package com.zenko.plugin.util;

public interface IFGetCountry {
    void ongetCountry(String country);
}
