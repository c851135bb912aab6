-- The protected personal columns hold protected texts alone ("P1$"/"P2$", FN_ZA010MS_03/_10): every
-- screen protects the value it saves there, and every read goes through FN_ZA010MS_04, which reads
-- any other text as empty. A value written in the clear by a user's role would sit unprotected in
-- the table and its backups while the screens show nothing; it is refused, in the screens' words.

-- The protected columns: table and column.
CREATE OR REPLACE FUNCTION insa_pd_columns() RETURNS TABLE (table_name text, column_name text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT t, unnest(c) FROM (VALUES
    ('qa010ms', ARRAY['emp_soc_id', 'emp_phone_no', 'emp_mobil_no', 'emp_offic_no', 'emp_email', 'emp_addr1',
                      'emp_addr2', 'emp_dom_addr1', 'emp_dom_addr2']),
    ('qa020ms', ARRAY['fam_soc_id']),
    ('qa080ms', ARRAY['assu_1_soc_id', 'assu_1_addr1', 'assu_1_addr2', 'assu_2_soc_id', 'assu_2_addr1', 'assu_2_addr2']),
    ('qa220ms', ARRAY['emp_soc_id', 'emp_addr1', 'emp_addr2']),
    ('qd040ms', ARRAY['pay_bank_acct_no']),
    ('qe021ms', ARRAY['fami_resi']),
    ('qe023dt', ARRAY['ycal_resi']),
    ('qe023ms', ARRAY['prov_resi_no']),
    ('qe027ms', ARRAY['mont_resi_no', 'lender_resi_no', 'lessor_resi_no']),
    ('qe030ms', ARRAY['soc_id']),
    ('qg010ms', ARRAY['resi_no', 'lab_tel', 'lab_mobi', 'lab_email', 'lab_addr1', 'lab_addr2', 'lab_dom_addr1',
                      'lab_dom_addr2', 'bank_acct_no']),
    ('qg010ms_2019', ARRAY['resi_no', 'lab_tel', 'lab_mobi', 'lab_email', 'lab_addr1', 'lab_addr2', 'lab_dom_addr1',
                           'lab_dom_addr2', 'bank_acct_no']),
    ('qg060ms', ARRAY['bank_acct_no']),
    ('qg180ms', ARRAY['resi_no']),
    ('qg190ms', ARRAY['resi_no']),
    ('qg210ms', ARRAY['resi_no']),
    ('qg910ms', ARRAY['resi_no', 'lab_tel', 'lab_mobi', 'lab_email', 'lab_addr1', 'lab_addr2', 'lab_dom_addr1',
                      'lab_dom_addr2']),
    ('qg910ms_back', ARRAY['resi_no', 'lab_tel', 'lab_mobi', 'lab_email', 'lab_addr1', 'lab_addr2', 'lab_dom_addr1',
                           'lab_dom_addr2']),
    ('qi120ms', ARRAY['resi_no', 'mpcm_tel', 'mpcm_mobi', 'mpcm_email', 'mpcm_addr_1', 'mpcm_addr_2']),
    ('qi180ms', ARRAY['emp_mobil_no']),
    ('qk010ms', ARRAY['part_resi_no', 'part_foreign', 'part_tel', 'part_mobi', 'part_email', 'part_addr1', 'part_addr2',
                      'part_bank_acct_no']),
    ('ba040ms', ARRAY['id_no', 'e_mail', 'home_tel', 'office_tel', 'mobile_tel', 'home_address1', 'home_address2']),
    ('bb010ms', ARRAY['e_mail'])) l (t, c)
$$;

-- Whether a stored text is in the protected form: the prefix and base64 (whether it authenticates
-- is the reading's concern: a damaged text reads as empty and holds nothing in the clear).
CREATE OR REPLACE FUNCTION insa_pd_sealed_form(v text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT v ~ '^P[12]\$([A-Za-z0-9+/]{4})+([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$'
$$;

-- A row a user's role writes with a value in the clear (neither empty nor protected) in a protected
-- column, among the columns the statement sets: refused (ORA-20985) with the table and column, never
-- the value. A value written back as it was stands as it is.
CREATE OR REPLACE FUNCTION insa_pd_sealed_guard() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  new_row jsonb;
  old_row jsonb;
  c text;
BEGIN
  IF NOT insa_users_write(TG_RELID) THEN
    RETURN NEW;
  END IF;
  new_row := to_jsonb(NEW);
  old_row := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
  FOR c IN SELECT p.column_name FROM insa_pd_columns() p WHERE p.table_name = TG_TABLE_NAME LOOP
    IF COALESCE(new_row ->> c, '') <> '' AND (old_row -> c) IS DISTINCT FROM (new_row -> c)
       AND NOT insa_pd_sealed_form(new_row ->> c) THEN
      RAISE EXCEPTION 'ORA-20985: 개인정보는 암호화하여 저장해야 합니다(%.%)', upper(TG_TABLE_NAME), upper(c);
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;

-- Puts the check on the tables of the protected columns of the schema s (called by
-- insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_sealed_columns(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_pd_sealed', ARRAY(SELECT DISTINCT p.table_name FROM insa_pd_columns() p),
                           'BEFORE INSERT OR UPDATE', 'insa_pd_sealed_guard', owner_passes => true);
END
$$;
